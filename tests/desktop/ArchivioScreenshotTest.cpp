// The archive page on the offscreen Qt screen with 100 archived calculations:
// one scroll bar for the four columns, rows aligned across the columns, the
// last row reachable; saved as a PNG under the test output folder for a
// person to look at.
#include <QAbstractItemView>
#include <QClipboard>
#include "desktop/Views.h"
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <string>
#include <vector>

#include "support/Cartella.h"
#include "DesktopFixture.h"
#include "archives/Archivio.h"
#include "archives/FiltriArchivio.h"
#include "forms/UserInput.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "kit/Applicazione.h"
#include "frame/Principale.h"
#include "support/ProgramTest.h"

namespace desktop::testing {
namespace {

using namespace forms;

class ArchivioScreenshotTest : public DesktopTestOf<shell::Applicazione> {
 protected:
  ArchivioScreenshotTest() {
    shell::CollegaCornice(application);
    const auto base = quotara::testing::CartellaTest();
    std::filesystem::create_directories(base / "dati");
    std::filesystem::create_directories(base / "temp");
    platform::setProgramFolderForTests((base / "dati").string());
    platform::setTempFolderForTests((base / "temp").string());
    std::vector<std::string> righe;
    for (int i = 1; i <= 100; ++i) {
      const std::string n = (i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i);
      righe.push_back("CONTRIBUENTE " + n + ";VIA DELLA LIBERTÀ " + n + ";CITTÀ DI CASTELLO;" +
                      std::to_string(2014 + i % 3) +
                      ";1.000,00;2;5;0;0;12;6;6;100;1;0;336,00;336,00;0,00;168,00;"
                      "0,00;168,00;0,00;0;0;0;3961;0;C745");
    }
    platform::writeLinesAtomic((base / "dati" / "tasi.dat").string(), righe);
    auto& frame = application.form<shell::Principale>();
    frame.Show();
    desk.deliver([&frame] { frame.EseguiComando(shell::Principale::Archivio); });
  }
  ~ArchivioScreenshotTest() override {
    platform::setProgramFolderForTests("");
    platform::setTempFolderForTests("");
  }

  QWidget* widget(const Element& e) { return desk.widgetOf(e); }
  desktop::ListWidget* colonna(int c) { return static_cast<desktop::ListWidget*>(widget(page().List1[c])); }
  archives::Archivio& page() { return application.form<archives::Archivio>(); }
  QImage shot() { return grab(application.form<shell::Principale>()); }
  // Where row `r` of column `c` is drawn, in the page's pixels.
  QRect riga(int c, int r) {
    desktop::ListWidget* v = colonna(c);
    return QRect(v->viewport()->mapTo(widget(page()), v->rowRect(r).topLeft()), v->rowRect(r).size());
  }
};

TEST_F(ArchivioScreenshotTest, OneScrollBarAlignedColumnsAndTheLastRowReachable) {
  archives::Archivio& f = page();
  ASSERT_EQ(f.List1[0].ListCount(), 100);
  const QImage prima = shot();
  ASSERT_TRUE(prima.save(QString::fromStdString((quotara::testing::CartellaTest() / "archivio-100.png").string())));

  // One scroll bar: the shared one over the last column; each column's own
  // lies under the column to its right (or under the shared one).
  QWidget* barra = widget(f.VScroll1);
  ASSERT_TRUE(barra->isVisible());
  EXPECT_EQ(f.VScroll1.Max(), 100 - f.List1[0].clientHeightPx() / f.List1[0].itemHeight());
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    QScrollBar* propria = colonna(c)->verticalScrollBar();
    if (!propria->isVisible()) continue;
    const QRect r(propria->mapTo(widget(f), QPoint()), propria->size());
    QWidget* sopra = c < 3 ? widget(f.List1[c + 1]) : barra;
    EXPECT_TRUE(sopra->geometry().contains(r)) << "its own scroll bar shows";
    // The covering widget is drawn above the column.
    const auto figli = widget(f)->children();
    EXPECT_GT(figli.indexOf(sopra), figli.indexOf(colonna(c)));
  }
  // Rows of one calculation sit on one line.
  for (int r : {0, 5, 12})
    for (int c = 1; c < 4; ++c) EXPECT_EQ(riga(c, r).top(), riga(0, r).top()) << "row " << r << " column " << c;
  // The list shows whole rows, as many as the model counts.
  const int visibili = f.List1[0].clientHeightPx() / f.List1[0].itemHeight();
  EXPECT_EQ(riga(0, 0).height(), f.List1[0].itemHeight());
  EXPECT_LE(riga(0, visibili - 1).bottom(),
            colonna(0)->viewport()->mapTo(widget(f), QPoint(0, 0)).y() + colonna(0)->viewport()->height());

  // The shared scroll bar taken to its end shows the last row in every column.
  desk.deliver([&] { input::scroll(f.VScroll1, f.VScroll1.Max(), true); });
  settle();
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(f.List1[c].TopIndex(), 100 - visibili);
    EXPECT_EQ(colonna(c)->verticalScrollBar()->value(), 100 - visibili);
    const QRect ultima = colonna(c)->rowRect(99);
    const QRect vista = colonna(c)->viewport()->rect();
    EXPECT_TRUE(ultima.top() >= 0 && ultima.bottom() <= vista.bottom())
        << ultima.top() << "-" << ultima.bottom() << " in " << vista.height();
  }
  EXPECT_EQ(riga(3, 99).top(), riga(0, 99).top());
  ASSERT_TRUE(
      shot().save(QString::fromStdString((quotara::testing::CartellaTest() / "archivio-100-fine.png").string())));

  // The wheel over one column moves all four.
  desktop::ListWidget* seconda = colonna(1);
  QWheelEvent su(QPointF(20, 20), seconda->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, 120 * 3),
                 Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(seconda->viewport(), &su);
  settle();
  const int top = f.List1[1].TopIndex();
  EXPECT_LT(top, 100 - visibili);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(f.List1[c].TopIndex(), top);
  EXPECT_EQ(f.VScroll1.Value(), top);
}

// From the keyboard through the Qt views: the arrows select a row, Shift+F10
// or the menu key open the list's menu under that row with its one item
// highlighted, Enter copies the row and the message is answered with Enter.
TEST_F(ArchivioScreenshotTest, ShiftF10AndTheMenuKeyCopyTheSelectedRow) {
  archives::Archivio& f = page();
  desk.deliver([&] { input::focus(f.List1[0]); });
  int n = -1;
  for (const auto& [tasto, maiuscolo] : {std::pair{Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_Menu, Qt::NoModifier}}) {
    SCOPED_TRACE(tasto);
    for (int i = 0; i < 2; ++i) QTest::keyClick(colonna(0), Qt::Key_Down);
    n += 2;
    ASSERT_EQ(f.List1[0].ListIndex(), n);
    QGuiApplication::clipboard()->setText("x");
    QString voci, attiva, messaggio;
    QPoint dove;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      for (QAction* a : menu->actions()) voci += a->text();
      attiva = menu->activeAction() ? menu->activeAction()->text() : QString();
      dove = menu->geometry().topLeft();
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        messaggio = box->text();
        QTest::keyClick(box, Qt::Key_Return);
      });
      QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::keyClick(colonna(0), tasto, maiuscolo);
    EXPECT_EQ(voci.toStdString(), "Copia dati negli appunti");
    EXPECT_EQ(attiva, voci);
    EXPECT_EQ(messaggio.toStdString(), "Quotara copiato negli appunti!");
    const QRect r = riga(0, n);
    EXPECT_EQ(dove, widget(f)->mapToGlobal(QPoint(r.left() - 2 + 16, r.bottom() + 1))) << "under the row";
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              archives::TestoAppunti(f.List2.List(f.List2.ListIndex())));
    EXPECT_EQ(f.List2.List(f.List2.ListIndex()).substr(0, 16), "CONTRIBUENTE 00" + std::to_string(n + 1));
  }
}

// Esc closes the list's menu opened from the keyboard: nothing copied, no
// message, the row and the focus as they were, the page still open.
TEST_F(ArchivioScreenshotTest, EscClosesTheListsMenuWithoutCopying) {
  archives::Archivio& f = page();
  desk.deliver([&] { input::focus(f.List1[1]); });
  for (int i = 0; i < 3; ++i) QTest::keyClick(colonna(1), Qt::Key_Down);
  ASSERT_EQ(f.List1[1].ListIndex(), 2);
  for (const auto& [tasto, maiuscolo] : {std::pair{Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_Menu, Qt::NoModifier}}) {
    SCOPED_TRACE(tasto);
    QGuiApplication::clipboard()->setText("x");
    QString voci;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      for (QAction* a : menu->actions()) voci += a->text();
      QTest::keyClick(menu, Qt::Key_Escape);
    });
    QTest::keyClick(colonna(1), tasto, maiuscolo);
    settle();
    EXPECT_EQ(voci.toStdString(), "Copia dati negli appunti");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no message";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "x");
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(application.focused(), &f.List1[1]);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(f.List1[c].ListIndex(), 2);
  }
}

}  // namespace
}  // namespace desktop::testing
