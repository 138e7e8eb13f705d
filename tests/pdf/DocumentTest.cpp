// File layout, object numbering, pages, form objects and the life cycle of the writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "PdfTestSupport.h"
#include "pdf/PdfWriter.h"
#include "platform/Paths.h"
#include "support/DiscoPieno.h"
#include "support/Guasti.h"

using namespace pdftest;
using pdf::clsPDFWriter;
using pdf::PdfError;

namespace {

// Two pages as the reports write them, with every kind of object: metric and standard
// fonts, an image, a footer form object drawn on every page and created after the last one.
void writeFixedDocument(std::string path) {
  // A fixed clock keeps the creation date, and so the bytes, the same from run to run.
  clsPDFWriter w;
  w.SetClock(fixedTime);
  w.Title("Prova (àè) \\ €");
  w.ScaleMode(3);
  w.PaperSize(0);
  w.Margin(0);
  w.Orientation(0);
  w.InitPDFFile(path);
  w.LoadFont("Fnt1", "Arial", 0);
  w.LoadFont("Fnt2", "Arial", 1);
  w.LoadFontStandard("Fnt4", "Courier New", 3);
  // A 2 by 1 image at 24 bits: six bytes, three for each pixel.
  w.LoadImgFromArray("Im1", {255, 0, 0, 0, 0, 255}, {}, 2, 1, 24);
  for (int page = 1; page <= 2; ++page) {
    w.BeginPage();
    // The label comes from Pages(), which already counts the page just begun.
    w.DrawText(19, 1, "pag. " + std::to_string(w.Pages()), "Fnt1", 8, 1);
    // Footers is drawn here before it is defined; its content is only written after the loop.
    w.DrawObject("Footers");
    w.DrawText(1.5, 27, "Quotara - Perché è così", "Fnt2", 14);
    w.SetLineWidth(0.01f);
    w.MoveTo(1.5, 26.5);
    w.LineTo(19.5, 26.5);
    w.Rectangle(1.5, 2, 18, 24, 1, 0.1f);
    w.DrawImg("Im1", 2, 25, 1, 0.5);
    w.EndPage();
  }
  // Because it is created after the last page, Pages() here returns the final count, and the
  // footer reads "di 2" on both pages.
  w.StartObject("Footers", 7);
  w.DrawText(19.5, 1, "di " + std::to_string(w.Pages()), "Fnt1", 8, 1);
  w.EndObject();
  w.ClosePDFFile();
}

// Opens and closes a document with no pages after applying the optional settings, checks that it
// is valid, and returns its bytes for string searches.
std::string writeEmpty(const std::string& name, const std::function<void(clsPDFWriter&)>& settings = {}) {
  std::string path = outPath(name);
  clsPDFWriter w;
  w.SetClock(fixedTime);
  if (settings) settings(w);
  w.InitPDFFile(path);
  w.ClosePDFFile();
  expectValidPdf(path);
  return readFile(path);
}

}  // namespace

TEST(PdfDocument, FixedDocumentIsByteForByteTheExpectedFile) {
  const std::string path = outPath("fixed.pdf");
  writeFixedDocument(path);
  expectValidPdf(path);
  const std::string expected = readFile(std::string(QUOTARA_TEST_DATA) + "/expected-fixed.pdf");
  ASSERT_FALSE(expected.empty()) << "expected-fixed.pdf is missing";
  // The comparison is byte for byte, so any change in what the writer outputs for these calls
  // fails here until expected-fixed.pdf matches it.
  EXPECT_TRUE(readFile(path) == expected) << "compare " << path << " with expected-fixed.pdf";
}

TEST(PdfDocument, DocumentWithoutPages) {
  const std::string pdf = writeEmpty("no-pages.pdf");
  // With no pages, the page tree is still written, with a zero count and an empty Kids array.
  EXPECT_NE(pdf.find("\r/Count 0\r"), std::string::npos);
  EXPECT_NE(pdf.find("\r/Kids [ ]\r"), std::string::npos);
  // The cross-reference has five entries, objects 0 to 4, matching /Size 5.
  EXPECT_NE(pdf.find("xref\r\n0 5\r\n"), std::string::npos);
  EXPECT_NE(pdf.find("trailer\r<<\r/Size 5\r"), std::string::npos);
  // No font was loaded, so no font resource is written.
  EXPECT_EQ(pdf.find("/Font"), std::string::npos);
}

TEST(PdfDocument, OnePageWithoutResources) {
  std::string path = outPath("one-page.pdf");
  {
    clsPDFWriter w;
    w.SetClock(fixedTime);
    w.InitPDFFile(path);
    EXPECT_EQ(w.BeginPage(), 1);
    EXPECT_EQ(w.Pages(), 1);
    w.EndPage();
    w.ClosePDFFile();
  }
  expectValidPdf(path);
  const std::string pdf = readFile(path);
  // The page is object 5 and its content stream is object 6. The stream's length is a separate
  // object 7, which holds 0 for an empty page.
  EXPECT_NE(pdf.find("5 0 obj\r\n<<\r/Type /Page\r/Parent 3 0 R\r/Contents 6 0 R\r>>\r\nendobj\r\n"
                     "6 0 obj\r\n<< /Length 7 0 R >>\rstream\r\nendstream\r\nendobj\r\n7 0 obj\r\n0\r\nendobj\r\n"),
            std::string::npos);
  // Object 4 is the resource dictionary; with nothing loaded, it holds only the procedure set.
  EXPECT_NE(pdf.find("4 0 obj\r\n<<\r/ProcSet [/PDF /Text ]\r>>\r\nendobj\r\n"), std::string::npos);
  EXPECT_NE(pdf.find("/Kids [5 0 R  ]"), std::string::npos);
  // /Size 8 counts objects 0 to 7.
  EXPECT_NE(pdf.find("/Size 8\r"), std::string::npos);
}

TEST(PdfDocument, InformationDictionary) {
  struct {
    const char* title;    // UTF-8
    const char* written;  // Windows-1252 between the parentheses
  } cases[] = {
      {nullptr, "\\(senza titolo\\)"},
      {"C:\\temp (copia)", "C:\\\\temp \\(copia\\)"},
      {"Città € ∞", "Citt\xE0 \x80 ?"},
  };
  // Three titles are tried. With no title, the fallback (senza titolo) is written escaped. A
  // backslash and parentheses each get an escape. In the UTF-8 title, ∞ has no Windows-1252 byte
  // and becomes "?".
  for (const auto& c : cases) {
    const std::string pdf = writeEmpty("info.pdf", [&](clsPDFWriter& w) {
      if (c.title) w.Title(c.title);
    });
    // The first 25 bytes are the header and the start of object 1, whose first key is the title.
    EXPECT_EQ(pdf.compare(0, 25, "%PDF-1.3\r\n1 0 obj\r\n<<\r/Ti"), 0);
    EXPECT_NE(pdf.find("/Title (" + std::string(c.written) +
                       ")\r/Author (Quotara)\r/Creator  (Quotara)\r/Producer (Quotara clsPDFWriter)\r"
                       "/CreationDate (D:20240309143022+01'00')\r>>\r\nendobj\r\n"),
              std::string::npos)
        << c.written;
    // Object 1 starts at offset 10, right after the ten bytes of "%PDF-1.3\r\n".
    EXPECT_NE(pdf.find("0000000010 00000 n\r\n"), std::string::npos);
  }
}

TEST(PdfDocument, PaperMarginAndOrientation) {
  struct {
    const char* what;
    std::function<void(clsPDFWriter&)> settings;
    const char* mediaBox;
    const char* cropBoxAndRotate;
  } cases[] = {
      {"A4 default", [](clsPDFWriter&) {}, "[0 0 595.2 842]", "[0 0 595.2 842]\r\r"},
      {"A3", [](clsPDFWriter& w) { w.PaperSize(1); }, "[0 0 842 1190.5]", "[0 0 842 1190.5]\r\r"},
      {"Letter, landscape",
       [](clsPDFWriter& w) {
         // Letter turned to landscape keeps the unrotated MediaBox and adds /Rotate 90.
         w.PaperSize(2);
         w.Orientation(1);
       },
       "[0 0 612 792]", "[0 0 612 792]\r/Rotate 90\r"},
      {"width 21 cm",
       [](clsPDFWriter& w) {
         w.ScaleMode(3);
         // 21 cm at 72 / 2.54 points per centimetre is 595.276 points.
         w.PaperWidth(21);
       },
       "[0 0 595.276 842]", "[0 0 595.276 842]\r\r"},
      {"unknown code keeps the size",
       [](clsPDFWriter& w) {
         // Code 3 gives 612 by 864, and the unknown code 9 leaves that size in place.
         w.PaperSize(3);
         w.PaperSize(9);
       },
       "[0 0 612 864]", "[0 0 612 864]\r\r"},
      {"margin before ScaleMode is in points",
       [](clsPDFWriter& w) {
         // The margin is converted when it is set; the unit is still points here, so the CropBox
         // is inset by 10.
         w.Margin(10);
         w.ScaleMode(3);
       },
       "[0 0 595.2 842]", "[10 10 585.2 832]\r\r"},
      {"margin in centimetres",
       [](clsPDFWriter& w) {
         w.ScaleMode(3);
         // One centimetre, 28.346 points, comes off each side: 595.2 - 28.346 = 566.854 and 842 -
         // 28.346 = 813.654.
         w.Margin(1);
       },
       "[0 0 595.2 842]", "[28.346 28.346 566.854 813.654]\r\r"},
  };
  for (const auto& c : cases) {
    const std::string pdf = writeEmpty("paper.pdf", c.settings);
    // MediaBox, CropBox and the optional Rotate are matched as one run ending at /Kids, so their
    // order is checked as well.
    EXPECT_NE(pdf.find("/MediaBox " + std::string(c.mediaBox) + "\r/CropBox " + c.cropBoxAndRotate + "/Kids"),
              std::string::npos)
        << c.what;
  }
}

TEST(PdfDocument, FormObjectsDrawnOnTheirPages) {
  const struct {
    int options;
    const char* pages;  // '1' where the object is drawn, pages 1 to 4
  } cases[] = {{0, "0000"}, {1, "0000"},  {2, "0101"},  {4, "1010"}, {6, "1111"},
               {7, "1111"}, {12, "0010"}, {14, "0111"}, {15, "1111"}};
  // Options act as a bit set chosen page by page. 2 alone draws on even pages, 4 alone on odd
  // ones, and 1 alone on none. 12 (4 with 8) draws on page 3 only, while 15 draws on all four
  // pages.
  for (const auto& c : cases) {
    std::string path = outPath("auto-objects.pdf");
    clsPDFWriter w;
    w.SetClock(fixedTime);
    w.InitPDFFile(path);
    // The object is defined before any page and never drawn by hand, so any Do on a page comes
    // from its options.
    w.StartObject("Head", c.options);
    w.EndObject();
    std::string drawn;
    for (int page = 1; page <= 4; ++page) {
      w.BeginPage();
      w.EndPage();
    }
    w.ClosePDFFile();
    expectValidPdf(path);
    const std::string pdf = readFile(path);
    size_t at = pdf.find("/Type /Page\r");
    for (int page = 1; page <= 4; ++page, at = pdf.find("/Type /Page\r", at + 1)) {
      // Skips the eight bytes of "stream\r\n". The 19 bytes compared are "/Head Do\r\n" followed
      // by "endstream", so a page counts only if the Do is its whole content.
      const size_t start = pdf.find("stream\r\n", at) + 8;
      drawn += pdf.compare(start, 19, "/Head Do\r\nendstream") == 0 ? '1' : '0';
    }
    EXPECT_EQ(drawn, c.pages) << "Options " << c.options;
  }
}

TEST(PdfDocument, FormObjectLayoutAndLength) {
  std::string path = outPath("form.pdf");
  clsPDFWriter w;
  w.SetClock(fixedTime);
  w.ScaleMode(3);
  // Set after ScaleMode, the margin is 1 cm, and the form's BBox becomes the page inside that
  // margin.
  w.Margin(1);
  w.InitPDFFile(path);
  w.StartObject("Logo", 0);
  w.MoveTo(2, 2);
  w.EndObject();
  w.BeginPage();
  w.DrawObject("Logo");
  w.EndPage();
  w.ClosePDFFile();
  expectValidPdf(path);
  const std::string pdf = readFile(path);
  // Defined before any page, the form takes objects 5 and 6. Its length of 17 is the byte count of
  // "56.693 56.693 m\r\n", the 2 cm move written in points.
  EXPECT_NE(pdf.find("5 0 obj\r\n<<\r/Type /XObject\r/Subtype /Form\r/FormType 1\r/Name /Logo\r"
                     "/BBox [28.346 28.346 566.854 813.654]\r/Matrix [1 0 0 1 0 0]\r/Length 6 0 R >>\rstream\r\n"
                     "56.693 56.693 m\r\nendstream\r\nendobj\r\n6 0 obj\r\n17\r\nendobj\r\n"),
            std::string::npos);
  EXPECT_NE(pdf.find("stream\r\n/Logo Do\r\nendstream"), std::string::npos);
  // The page resources list the form under its name as object 5.
  EXPECT_NE(pdf.find("/XObject <<\r\r/Logo 5 0 R \r>>\r"), std::string::npos);
}

TEST(PdfDocument, ChosenFileNameComesBack) {
  const std::string folder = outPath("program-folder");
  // With an empty path, the writer picks a name in the program folder and stores it back in path.
  platform::setProgramFolderForTests(folder);
  std::string path;
  clsPDFWriter w;
  w.SetClock(fixedTime);  // day 9, 14:30:22: the number 9143022 and one digit
  w.InitPDFFile(path);
  w.ClosePDFFile();
  // Clearing the folder afterwards keeps later tests from writing there.
  platform::setProgramFolderForTests("");
  EXPECT_EQ(std::filesystem::path(path).parent_path().string(), folder);
  const std::string name = std::filesystem::path(path).filename().string();
  ASSERT_EQ(name.front(), '~');
  // The name without "~" and ".pdf" (1 + 4 characters) is read as hex. Its value divided by ten is
  // the number from the clock, and the last digit is the extra one.
  const unsigned long number = std::stoul(name.substr(1, name.size() - 5), nullptr, 16);
  EXPECT_EQ(number / 10, 9143022u) << name;
  EXPECT_EQ(name.substr(name.size() - 4), ".pdf");
  // Although the name is read as hex, all its digits are decimal.
  EXPECT_EQ(name.substr(1, name.size() - 5).find_first_of("abcdef"), std::string::npos);
  expectValidPdf(path);
  std::filesystem::remove(path);
}

TEST(PdfDocument, MoreObjectsThanSixteenBitsHold) {
  std::string path = outPath("many-pages.pdf");
  clsPDFWriter w;
  w.SetClock(fixedTime);
  w.InitPDFFile(path);
  // 12000 pages at three objects each (page, content, length), plus objects 0 to 4, give 5 + 36000
  // = 36005, past 32767.
  for (int page = 1; page <= 12000; ++page) {
    EXPECT_EQ(w.BeginPage(), page);
    w.EndPage();
  }
  w.ClosePDFFile();
  expectValidPdf(path);
  EXPECT_NE(readFile(path).find("/Size 36005\r"), std::string::npos);
}

TEST(PdfDocument, FailuresReachTheCaller) {
  clsPDFWriter w;
  std::string missingFolder = outPath("no-such-folder/x.pdf");
  // The folder does not exist, so opening fails and the writer has no file, as the next two
  // refusals show.
  EXPECT_THROW(w.InitPDFFile(missingFolder), PdfError);
  EXPECT_THROW(w.BeginPage(), PdfError);  // no file open
  EXPECT_THROW(w.ClosePDFFile(), PdfError);
  // A folder is no file to replace.
  std::string folder = outPath("folder.pdf");
  std::filesystem::create_directories(folder);
  // A directory at the path is refused rather than replaced, and it is still there afterwards.
  EXPECT_THROW(w.InitPDFFile(folder), PdfError);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// The document takes the place of an earlier file only once it is whole: a
// write that fails (the disk full, the file not put in place) leaves the
// earlier file's bytes and nothing beside it.
TEST(PdfDocument, AFailedWriteLeavesTheEarlierFileAsItWas) {
  const std::string path = outPath("report.pdf");
  quotara::testing::ScriviFile(path, "copia precedente");
  // Returns 0 for a PdfError whose message starts with the Italian write prefix and the path. It
  // returns 2 for any other PdfError and 1 when the whole document was written.
  const auto write = [&] {
    clsPDFWriter w;
    std::string name = path;
    try {
      w.InitPDFFile(name);
      for (int page = 0; page < 1000; ++page) {
        w.BeginPage();
        w.EndPage();
      }
      w.ClosePDFFile();
    } catch (const PdfError& e) {
      return std::string(e.what()).starts_with("Impossibile scrivere il file \"" + path + "\": ") ? 0 : 2;
    }
    return 1;
  };
  EXPECT_EQ(quotara::testing::ConDiscoPieno(4096, write), 0);
  EXPECT_EQ(readFile(path), "copia precedente");
  {
    // While fault is in scope, putting the finished file in place as report.pdf fails with EIO.
    quotara::testing::RinominaImpossibile fault("/report.pdf", EIO);
    EXPECT_EQ(write(), 0);
  }
  EXPECT_EQ(readFile(path), "copia precedente");
  // Only report.pdf is left in the test folder, so neither failure left a partial file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(quotara::testing::CartellaTest()), {}), 1);
  // The same writer written whole replaces it.
  EXPECT_EQ(write(), 1);
  expectValidPdf(path);
}

TEST(PdfDocument, CallsInTheWrongStateAreRefused) {
  std::string path = outPath("wrong-state.pdf");
  clsPDFWriter w;
  w.SetClock(fixedTime);
  w.InitPDFFile(path);
  // Between InitPDFFile and the first page, no content can be drawn and there is no page to end.
  EXPECT_THROW(w.MoveTo(1, 1), PdfError);  // content between objects
  EXPECT_THROW(w.EndPage(), PdfError);
  w.BeginPage();
  // Inside a page, loading fonts, a second page, form objects and closing are all refused. A name
  // containing a space is refused as well.
  EXPECT_THROW(w.LoadFont("Fnt1", "Arial"), PdfError);  // an object inside a page
  EXPECT_THROW(w.BeginPage(), PdfError);
  EXPECT_THROW(w.StartObject("X", 0), PdfError);
  EXPECT_THROW(w.EndObject(), PdfError);
  EXPECT_THROW(w.ClosePDFFile(), PdfError);
  EXPECT_THROW(w.DrawObject("Bad Name"), PdfError);
  w.EndPage();
  // After every refusal the page still ends and the file closes, so a refused call leaves no state
  // behind.
  w.ClosePDFFile();
  expectValidPdf(path);
}

// Pages made apart, on other threads, and added in order make the same
// file as the same pages drawn in place: their numbers, the text state that
// each page starts afresh, and the form object drawn on odd pages included.
TEST(PdfDocument, PagesMadeApartAreWrittenAsPagesDrawnInPlace) {
  // Draws the parts of a page that depend on its number: the label and a word spacing equal to the
  // page number.
  const auto pagina = [](clsPDFWriter& w) {
    w.DrawText(19, 1, "pag. " + std::to_string(w.Pages()), "Fnt1", 8, 1);
    w.DrawText(10, 20, "una (prova) perché", "Fnt2", 12, 2);
    w.SetWordSpacing(static_cast<float>(w.Pages()));
    w.DrawText(19, 18, "parole con spazi", "Fnt1", 10, 1);
    w.SetLineWidth(0.01f);
    w.Rectangle(1.5, 2, 18, 24, 1, 0.1f);
    w.DrawImg("Im1", 2, 25, 1, 0.5);
  };
  const auto documento = [](const std::string& nome, const std::function<void(clsPDFWriter&)>& pagine) {
    std::string path = outPath(nome);
    clsPDFWriter w;
    w.SetClock(fixedTime);
    w.ScaleMode(3);
    w.InitPDFFile(path);
    w.LoadFont("Fnt1", "Arial", 0);
    w.LoadFont("Fnt2", "Verdana", 1);
    w.LoadImgFromArray("Im1", {255, 0, 0, 0, 0, 255}, {}, 2, 1, 24);
    // With options 4, Head is drawn on the odd pages.
    w.StartObject("Head", 4);
    w.DrawText(1, 28, "testa", "Fnt1", 8);
    w.EndObject();
    pagine(w);
    w.ClosePDFFile();
    expectValidPdf(path);
    return readFile(path);
  };
  const std::string inPlace = documento("in-place.pdf", [&](clsPDFWriter& w) {
    for (int n = 1; n <= 5; ++n) {
      w.BeginPage();
      pagina(w);
      w.EndPage();
    }
  });
  const std::string apart = documento("apart.pdf", [&](clsPDFWriter& w) {
    const auto fai = [&](int prima, int ultima) {
      // A writer for pages only, tied to w and numbering from prima; it draws with the fonts and
      // image loaded on w.
      clsPDFWriter parte(w, prima);
      for (int n = prima; n <= ultima; ++n) {
        EXPECT_EQ(parte.BeginPage(), n);
        pagina(parte);
        parte.EndPage();
      }
      // TakePages hands back the finished pages, one string each, in order.
      return parte.TakePages();
    };
    // Pages 3 to 5 are made on another thread while this thread makes 1 and 2.
    auto dopo = std::async(std::launch::async, fai, 3, 5);
    const std::vector<std::string> prime = fai(1, 2);
    // Pages are added in page order: this thread's first, then the other thread's after waiting
    // for it.
    for (const std::string& p : prime) w.AddPage(p);
    for (const std::string& p : dopo.get()) w.AddPage(p);
  });
  EXPECT_TRUE(apart == inPlace) << "compare apart.pdf with in-place.pdf";

  // Pages made apart have no objects and no file of their own.
  std::string path = outPath("apart-refused.pdf");
  clsPDFWriter w;
  w.InitPDFFile(path);
  // Even with no pages made, this writer refuses objects and files and hands back an empty list.
  clsPDFWriter parte(w, 1);
  EXPECT_THROW(parte.LoadFont("Fnt1", "Arial"), PdfError);
  EXPECT_THROW(parte.StartObject("X", 7), PdfError);
  EXPECT_THROW(parte.InitPDFFile(path), PdfError);
  EXPECT_THROW(parte.ClosePDFFile(), PdfError);
  EXPECT_TRUE(parte.TakePages().empty());
}

TEST(PdfDocument, AbandonDropsTheHalfWrittenDocumentAndKeepsTheEarlierFile) {
  std::string path = outPath("abandoned.pdf");
  quotara::testing::ScriviFile(path, "copia precedente");
  {
    clsPDFWriter w;
    w.InitPDFFile(path);
    w.BeginPage();
    // After abandoning, the writer has no document, so drawing is refused.
    w.AbandonPDFFile();
    EXPECT_THROW(w.MoveTo(0, 0), PdfError);
  }
  {
    // A writer released with its document open drops it the same way.
    clsPDFWriter w;
    w.InitPDFFile(path);
    w.BeginPage();
  }
  // Neither the abandoned nor the released document replaced the earlier bytes, and no other file
  // was left in the folder.
  EXPECT_EQ(readFile(path), "copia precedente");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(quotara::testing::CartellaTest()), {}), 1);
}
