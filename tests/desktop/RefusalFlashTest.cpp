// A key that a box refuses is seen on the screen, not only heard: the box's
// background flashes for a moment and then shows its own colour again.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>

#include "DesktopFixture.h"
#include "ProgramFixture.h"
#include "desktop/Views.h"
#include "kit/Convenzioni.h"

namespace desktop::testing {
namespace {

using namespace forms;

const QColor kLampo(255, 170, 170);

// The share of the widget's pixels in the flash colour.
double flashed(QWidget* w) {
  const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == kLampo.rgb();
  return static_cast<double>(n) / (img.width() * img.height());
}

class RefusalFlashTest : public DesktopTest {
 protected:
  SampleForm& form = application.form<SampleForm>();
  RefusalFlashTest() {
    form.Show();
    settle();
  }
};

TEST_F(RefusalFlashTest, TheBoxThatRefusedAKeyFlashesBriefly) {
  for (EditControl* box : std::initializer_list<EditControl*>{&form.Text1, &form.Combo1}) {
    SCOPED_TRACE(box->TabIndex());
    box->KeyPress = [box](int& KeyAscii) {
      if (KeyAscii == ';') {
        KeyAscii = 0;
        FlashControl(*box);
      }
    };
    QWidget* w = desk.widgetOf(*box);
    desk.deliver([&] { input::focus(*box); });
    settle();
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClicks(target, "a");
    EXPECT_EQ(flashed(w), 0) << "a key taken does not flash";
    QTest::keyClicks(target, ";");
    EXPECT_GT(flashed(w), 0.5) << "the background turns to the flash colour";
    QTest::qWait(ControlView::kFlashMs + 150);
    EXPECT_EQ(flashed(w), 0) << "and back to the box's own";
    EXPECT_EQ(w->palette().color(QPalette::Base), QColor(Qt::white));
  }
}

TEST_F(RefusalFlashTest, AWindowClosedDuringTheFlashIsLeftAlone) {
  form.Text1.KeyPress = [this](int& KeyAscii) {
    KeyAscii = 0;
    FlashControl(form.Text1);
  };
  desk.deliver([&] { input::focus(form.Text1); });
  QTest::keyClicks(desk.widgetOf(form.Text1), "x");
  desk.deliver([&] { application.unload(form); });
  QTest::qWait(ControlView::kFlashMs + 100);  // the restoring timer went with the window
  EXPECT_FALSE(application.isLoaded<SampleForm>());
}

class AmountFlashTest : public ProgramFixture {
 protected:
  AmountFlashTest() { activateFrame(); }
};

// The rendita typed the Italian way, then a third decimal: the box keeps
// the amount and flashes. The screenshots show the page during the flash
// and after it.
TEST_F(AmountFlashTest, ARefusedDecimalFlashesTheAmountBox) {
  ASSERT_TRUE(started);
  calculation::MainForm& f = page();
  QWidget* box = widget(f.Text3);
  type(f.Text3, "40.000,00");
  EXPECT_EQ(f.Text3.Text(), "40.000,00");
  EXPECT_EQ(flashed(box), 0);
  QTest::keyClicks(box, "5");
  EXPECT_EQ(f.Text3.Text(), "40.000,00");
  // The page as drawn now, before the flash is over (no events in between).
  save(widget(frame())->grab().toImage(), "rendita-lampo");
  EXPECT_GT(flashed(box), 0.5);
  QTest::qWait(ControlView::kFlashMs + 150);
  EXPECT_EQ(flashed(box), 0);
  save(shotOf(widget(frame())), "rendita-dopo");
}

// A paste from the system's clipboard into a box of one value, with Ctrl+V
// and Shift+Insert: a text that is no value of the box leaves the box and its
// widget as they were and flashes the box; a value is shown at once.
TEST_F(AmountFlashTest, APasteThatIsNoValueOfTheBoxIsRefusedWholeAndFlashes) {
  ASSERT_TRUE(started);
  calculation::MainForm& f = page();
  QClipboard* appunti = QGuiApplication::clipboard();
  const struct {
    TextBox calculation::MainForm::*casella;
    const char* testo;
    Qt::Key tasto;
    Qt::KeyboardModifiers modificatori;
    const char* risultato;  // nullptr: refused
  } casi[] = {
      {&calculation::MainForm::Text3, "12345678901234", Qt::Key_V, Qt::ControlModifier, nullptr},
      {&calculation::MainForm::Text3, "-50", Qt::Key_Insert, Qt::ShiftModifier, nullptr},
      {&calculation::MainForm::Text3, "1,234", Qt::Key_V, Qt::ControlModifier, nullptr},
      {&calculation::MainForm::Text3, "\u20AC 1.234,56\n", Qt::Key_Insert, Qt::ShiftModifier, "1.234,56"},
      {&calculation::MainForm::Text2, "20a5", Qt::Key_V, Qt::ControlModifier, nullptr},
      {&calculation::MainForm::Text2, "2025", Qt::Key_Insert, Qt::ShiftModifier, "2025"},
      {&calculation::MainForm::Text8, "6,5", Qt::Key_Insert, Qt::ShiftModifier, nullptr},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    TextBox& casella = f.*c.casella;
    auto* box = qobject_cast<QLineEdit*>(widget(casella));
    ASSERT_NE(box, nullptr);
    desk.deliver([&] { input::focus(casella); });
    const std::string prima = casella.Text();
    appunti->setText(QString::fromUtf8(c.testo));
    QTest::keyClick(box, c.tasto, c.modificatori);
    if (c.risultato) {
      EXPECT_EQ(casella.Text(), c.risultato);
      EXPECT_EQ(box->text().toStdString(), c.risultato);
      EXPECT_EQ(flashed(box), 0);
      continue;
    }
    EXPECT_EQ(casella.Text(), prima);
    EXPECT_EQ(box->text().toStdString(), prima);
    if (c.casella == &calculation::MainForm::Text3 && c.tasto == Qt::Key_V && prima == "0")
      save(widget(frame())->grab().toImage(), "incolla-rifiutato");
    // The selected text covers much of a narrow box: the rest flashes.
    EXPECT_GT(flashed(box), 0.25);
    QTest::qWait(ControlView::kFlashMs + 150);
    EXPECT_EQ(flashed(box), 0);
  }
  save(shotOf(widget(frame())), "incolla-accettato");
}

}  // namespace
}  // namespace desktop::testing
