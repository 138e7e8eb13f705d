// Document structure: file layout, objects, pages, form objects, cross-reference table.
#include "pdf/PdfWriter.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <ctime>
#include <random>
#include <utility>

#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace pdf {
namespace {

// InitPDFFile writes objects 1 and 2 and reserves these two numbers. ClosePDFFile fills them last.
constexpr int kPagesObject = 3;
constexpr int kResourcesObject = 4;
constexpr std::int64_t kMaxOffset = 9999999999;  // 10 digits of a cross-reference entry
// endLine sends the buffer to the file once it holds at least this many bytes. InitPDFFile sizes
// the buffer to twice this.
constexpr size_t kFlushSize = 1 << 16;
constexpr std::string_view kProducer = "Quotara clsPDFWriter";

PdfDateTime localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// The number is padded with leading zeros up to the width, and a longer number is kept whole. For
// example, 7 at width 2 gives "07", while 123 stays as "123".
void appendDigits(std::string& out, int value, int width) {
  char buf[12];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(static_cast<size_t>(std::max<std::ptrdiff_t>(0, width - (res.ptr - buf))), '0');
  out.append(buf, res.ptr);
}

// In the program folder, "~" and the upper-case hex of the number made of day, hour,
// minute, second and a random digit.
std::string chooseFileName(const PdfDateTime& t) {
  std::string folder;
  try {
    folder = platform::programFolder();
  } catch (const std::exception& e) {
    throw PdfError(e.what());
  }
  const unsigned digit = std::random_device{}() % 10;
  // Day 5, 14:03:27 and digit 8 give 51403278, which is hex 3105A0E, so the name is
  // "~3105A0E.pdf". The largest possible value, 312359599, fits in 32 bits.
  const unsigned long number =
      ((((static_cast<unsigned long>(t.Day) * 100 + t.Hour) * 100 + t.Minute) * 100 + t.Second) * 10) + digit;
  char hex[24];
  const auto res = std::to_chars(hex, hex + sizeof hex, number, 16);
  std::string name = "~";
  // to_chars writes lower-case hex, so each letter is raised to upper case here.
  for (const char* p = hex; p != res.ptr; ++p) name += static_cast<char>(*p >= 'a' ? *p - 'a' + 'A' : *p);
  return folder + "/" + name + ".pdf";
}

}  // namespace

clsPDFWriter::clsPDFWriter() : clock_(localNow) {}

// This makes a writer with no file that builds pages for the given document. It copies the
// document's paper, scale, margin and font metrics, so measure gives the same results, and it
// counts pages from firstPage. It copies no resources and no form objects.
clsPDFWriter::clsPDFWriter(const clsPDFWriter& document, int firstPage)
    : apart_(true),
      paperSize_(document.paperSize_),
      paperWidth_(document.paperWidth_),
      paperHeight_(document.paperHeight_),
      scaleMode_(document.scaleMode_),
      orientation_(document.orientation_),
      pages_(firstPage - 1),
      margin_(document.margin_),
      fontIndex_(document.fontIndex_),
      fontTable_(document.fontTable_),
      clock_(document.clock_) {}

std::vector<std::string> clsPDFWriter::TakePages() { return std::exchange(pagesMade_, {}); }

// The content goes between BeginPage and EndPage. In a writer with a file, BeginPage first draws
// the automatic form objects, so pages taken from a writer made apart get them here.
void clsPDFWriter::AddPage(std::string_view content) {
  BeginPage();
  put(content);
  EndPage();
}

clsPDFWriter::~clsPDFWriter() = default;

void clsPDFWriter::EncodeASCII85(bool value) { encodeASCII85_ = value; }
void clsPDFWriter::Margin(float value) { margin_ = InPunti(value); }
void clsPDFWriter::PaperWidth(float value) {
  // An explicit width or height moves paperSize_ off the four presets.
  paperSize_ = 255;
  paperWidth_ = InPunti(value);
}
void clsPDFWriter::PaperHeight(float value) {
  paperSize_ = 255;
  paperHeight_ = InPunti(value);
}
int clsPDFWriter::Pages() const { return pages_; }
void clsPDFWriter::ScaleMode(int value) { scaleMode_ = value; }
void clsPDFWriter::Orientation(int value) { orientation_ = value; }
void clsPDFWriter::Title(std::string_view value) { title_ = value; }
void clsPDFWriter::SetClock(std::function<PdfDateTime()> clock) { clock_ = std::move(clock); }

void clsPDFWriter::PaperSize(int value) {
  // These are width and height in points for sizes 0 to 3. Other values are stored but leave the
  // current dimensions as they are.
  static constexpr float kPaper[4][2] = {{595.2f, 842}, {842, 1190.5f}, {612, 792}, {612, 864}};
  paperSize_ = value;
  if (value >= 0 && value <= 3) {
    paperWidth_ = kPaper[value][0];
    paperHeight_ = kPaper[value][1];
  }
}

// Mode 0 is points, 1 inches at 72 points each, 2 millimetres and 3 centimetres. For example, 10
// mm gives 28.35 points. Any other mode gives 0.
float clsPDFWriter::InPunti(float Value) const {
  const double v = Value;
  switch (scaleMode_) {
    case 0:
      return Value;
    case 1:
      return static_cast<float>(v * 72);
    case 2:
      return static_cast<float>(v * 72 / 25.4);
    case 3:
      return static_cast<float>(v * 72 / 2.54);
    default:
      return 0;
  }
}

// This is the inverse of InPunti in the same mode, worked in double and rounded to float once.
float clsPDFWriter::DaPunti(float Value) const {
  const double v = Value;
  switch (scaleMode_) {
    case 0:
      return Value;
    case 1:
      return static_cast<float>(v / 72);
    case 2:
      return static_cast<float>(v / 72 * 25.4);
    case 3:
      return static_cast<float>(v / 72 * 2.54);
    default:
      return 0;
  }
}

// ---- output ----

void clsPDFWriter::requireOpen() const {
  // A writer made apart counts as open, since its output stays in the buffer.
  if (!file_ && !apart_) throw PdfError("no PDF file is open");
}

void clsPDFWriter::requireStream() const {
  requireOpen();
  if (stream_ == Stream::None) throw PdfError("no page or form object is open");
}

void clsPDFWriter::requireNoStream() const {
  requireOpen();
  if (stream_ != Stream::None) throw PdfError("a page or form object is still open");
}

void clsPDFWriter::requireName(std::string_view name) {
  if (!isPdfName(name)) throw PdfError("\"" + std::string(name) + "\" is not a plain PDF name");
}

// Each entry reads "/Name N 0 R " followed by a CR. ClosePDFFile pastes these entries into its
// /Font and /XObject dictionaries.
void clsPDFWriter::addResource(std::string& list, std::string_view Name, int N) {
  list += '/';
  list.append(Name);
  list += ' ';
  list += std::to_string(N);
  list += " 0 R \r";
}

void clsPDFWriter::putInt(std::int64_t n) {
  constexpr size_t kDigits = 20;  // a sign and 19 digits
  char* const p = room(kDigits);
  taken(std::to_chars(p, p + kDigits, n).ptr);
}

void clsPDFWriter::putNumber(float points) {
  std::uint32_t bits;
  std::memcpy(&bits, &points, sizeof bits);
  // The float's bits are hashed by multiplying and keeping the top 6 bits, giving a slot from 0 to
  // 63. A slot is reused only when its bits match exactly, so 0 and -0 never share cached text.
  NumeroScritto& scritto = numeri_[(bits * 2654435761u) >> 26];
  // A size of 0 marks an empty slot. Real text always has at least one byte.
  if (scritto.size != 0 && scritto.bits == bits) {
    // The whole array at once, of a size known here, then the text's bytes kept.
    char* const p = room(sizeof scritto.text);
    std::memcpy(p, scritto.text, sizeof scritto.text);
    taken(p + scritto.size);
    return;
  }
  char* const inizio = room(kNumeroPdfMax);
  // Every number is written with 3 decimals, so 1.23456 becomes "1.235".
  char* const fine = writeNumberPdf(inizio, points, 3);
  taken(fine);
  // Text longer than the slot is written but not cached.
  if (fine - inizio <= static_cast<std::ptrdiff_t>(sizeof scritto.text)) {
    scritto.bits = bits;
    scritto.size = static_cast<std::uint8_t>(fine - inizio);
    std::copy(inizio, fine, scritto.text);
  }
}

void clsPDFWriter::endLine() {
  put("\r\n");
  // A writer made apart never flushes, because EndPage takes the whole page from the buffer.
  if (used_ >= kFlushSize && !apart_) flush();
}

void clsPDFWriter::flush() {
  if (used_ == 0) return;
  try {
    file_->write(std::string_view(buffer_.data(), used_));
  } catch (const platform::FileError& e) {
    throw PdfError(e.what());
  }
  written_ += static_cast<std::int64_t>(used_);
  used_ = 0;
}

void clsPDFWriter::ScriviLineaPdf(std::string_view Text) {
  requireOpen();
  put(Text);
  endLine();
}

// N = 0 takes the next number, while an explicit N, such as the reserved 3 or 4, fills its own
// slot. The recorded file position is what the cross-reference table lists later.
int clsPDFWriter::ApriOggettoPdf(int N) {
  if (apart_) throw PdfError("pages made apart have no objects of their own");
  if (N == 0) {
    if (objectCount_ == INT_MAX) throw PdfError("too many objects for one PDF file");
    N = objectCount_ + 1;
  }
  if (N > objectCount_) {
    objectCount_ = N;
    // Slots for numbers not yet written stay 0 until their object is opened.
    xrefOffsets_.resize(static_cast<size_t>(N));
  }
  const std::int64_t offset = position();
  if (offset > kMaxOffset) throw PdfError("the PDF file is too large for its cross-reference table");
  xrefOffsets_[static_cast<size_t>(N) - 1] = offset;
  putInt(N);
  put(" 0 obj");
  endLine();
  return N;
}

void clsPDFWriter::ChiudiOggettoPdf() { ScriviLineaPdf("endobj"); }

// ---- document ----

void clsPDFWriter::InitPDFFile(std::string& strFileName) {
  if (apart_) throw PdfError("pages made apart go into their document's file");
  // Buffer and stream state are reset so that a new file can be started. An empty strFileName is
  // replaced in place, so the caller sees the chosen name.
  file_.reset();
  used_ = 0;
  buffer_.resize(2 * kFlushSize);
  written_ = 0;
  stream_ = Stream::None;
  // The clock is read once, so the file name and the creation date agree.
  const PdfDateTime now = clock_();
  if (strFileName.empty()) strFileName = chooseFileName(now);
  pdfFileName_ = strFileName;
  try {
    file_ = std::make_unique<platform::AtomicFile>(strFileName);
  } catch (const platform::FileError& e) {
    throw PdfError(e.what());
  }

  ScriviLineaPdf("%PDF-1.3");
  // Numbering restarts here: the information dictionary becomes object 1 and the catalog object 2,
  // which are the numbers the trailer uses.
  objectCount_ = 0;
  ApriOggettoPdf(0);
  put("<<\r/Title (");
  putEscaped(platform::utf8ToCp1252(title_));
  put(")\r/Author (Quotara)\r/Creator  (Quotara)\r/Producer (");
  putEscaped(kProducer);
  put(")\r/CreationDate (D:");
  std::string date;
  appendDigits(date, now.Year, 4);
  for (int part : {now.Month, now.Day, now.Hour, now.Minute, now.Second}) appendDigits(date, part, 2);
  put(date);
  put("+01'00')\r>>");
  endLine();
  ChiudiOggettoPdf();

  ApriOggettoPdf(0);
  put("<<\r/Type /Catalog\r/Pages 3 0 R\r/PageLayout /OneColumn\r/PageMode /UseNone\r/Lang (it) \r"
      "/ViewerPreferences << /HideToolbar false /DisplayDocTitle true /HideWindowUI false >>\r>>");
  endLine();
  ChiudiOggettoPdf();
  // Reserving 3 and 4 makes the next ApriOggettoPdf(0) return 5.
  objectCount_ = 4;
  xrefOffsets_.resize(4);
}

// Writes the resources as object 4, the page tree as object 3, then the cross-reference table,
// trailer and startxref, and finally flushes and commits. Every page and form object must be
// closed first.
void clsPDFWriter::ClosePDFFile() {
  requireNoStream();
  ApriOggettoPdf(kResourcesObject);
  put("<<\r");
  if (!fontResources_.empty()) {
    put("/Font <<\r");
    put(fontResources_);
    put(">>\r");
  }
  put("/ProcSet [/PDF /Text");
  if (!imageResources_.empty()) put(" /ImageB /ImageC /ImageI");
  put(" ]\r");
  if (!imageResources_.empty() || !objectResources_.empty()) {
    put("/XObject <<\r");
    put(imageResources_);
    put("\r");
    put(objectResources_);
    put(">>\r");
  }
  put(">>");
  endLine();
  ChiudiOggettoPdf();

  ApriOggettoPdf(kPagesObject);
  put("<<\r/Type /Pages\r/Count ");
  putInt(pages_);
  put("\r/MediaBox [0 0 ");
  putNumber(paperWidth_);
  put(" ");
  putNumber(paperHeight_);
  put("]\r/CropBox [");
  putMarginBox();
  put("]\r");
  // Orientation 1 turns every page by 90 degrees through the inherited /Rotate.
  if (orientation_ == 1) put("/Rotate 90");
  put("\r/Kids [");
  put(kidsList_);
  put(" ]\r/Resources ");
  putInt(kResourcesObject);
  put(" 0 R\r>>");
  endLine();
  ChiudiOggettoPdf();

  const std::int64_t xref = position();
  ScriviLineaPdf("xref");
  put("0 ");
  putInt(objectCount_ + 1);
  endLine();
  ScriviLineaPdf("0000000000 65535 f");
  // Each offset goes out as exactly 10 digits, so 1234 becomes 0000001234. ApriOggettoPdf refused
  // larger offsets.
  for (const std::int64_t offset : xrefOffsets_) {
    char digits[11];
    std::int64_t rest = offset;
    for (int i = 9; i >= 0; --i) {
      digits[i] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
    put(std::string_view(digits, 10));
    put(" 00000 n");
    endLine();
  }
  put("trailer\r<<\r/Size ");
  putInt(objectCount_ + 1);
  put("\r/Info 1 0 R\r/Root 2 0 R\r>>");
  endLine();
  put("startxref\r");
  putInt(xref);
  endLine();
  ScriviLineaPdf("%%EOF\r");
  flush();
  // The file is moved out before commit, so the writer counts as closed even if commit fails.
  const std::unique_ptr<platform::AtomicFile> f = std::move(file_);
  try {
    f->commit();
  } catch (const platform::FileError& e) {
    throw PdfError(e.what());
  }
}

// Drops the file without a commit, and the buffered bytes are discarded with it.
void clsPDFWriter::AbandonPDFFile() {
  file_.reset();
  used_ = 0;
  stream_ = Stream::None;
}

// ---- pages and form objects ----

int clsPDFWriter::BeginPage() {
  // A page takes object P, its contents P+1 and their length P+2. Because no object can be opened
  // while the stream is open, closeStream's ApriOggettoPdf(0) returns exactly P+2.
  requireNoStream();
  ++pages_;
  // A page made apart gets its objects and the form objects drawn on every
  // page when it is added to its document.
  if (!apart_) {
    const int P = ApriOggettoPdf(0);
    put("<<\r/Type /Page\r/Parent 3 0 R\r/Contents ");
    putInt(static_cast<std::int64_t>(P) + 1);
    put(" 0 R\r>>");
    endLine();
    ChiudiOggettoPdf();
    kidsList_ += std::to_string(P) + " 0 R ";
    ApriOggettoPdf(P + 1);
    put("<< /Length ");
    putInt(static_cast<std::int64_t>(P) + 2);
    put(" 0 R >>\rstream");
    endLine();
  }
  streamStart_ = position();
  stream_ = Stream::Page;
  if (!apart_) DisegnaOggettiAutomatici();
  // The spacings and scaling measure uses go back to the text state defaults, because each content
  // stream starts from them.
  charSpacing_ = 0;
  wordSpacing_ = 0;
  horizontalScaling_ = 100;
  return pages_;
}

void clsPDFWriter::closeStream() {
  // The length is taken before "endstream", so it counts every byte of the stream, including the
  // CR LF of its last line.
  const std::int64_t length = position() - streamStart_;
  stream_ = Stream::None;
  ScriviLineaPdf("endstream");
  ChiudiOggettoPdf();
  ApriOggettoPdf(0);
  putInt(length);
  endLine();
  ChiudiOggettoPdf();
}

void clsPDFWriter::EndPage() {
  requireOpen();
  if (stream_ != Stream::Page) throw PdfError("no page is open");
  if (apart_) {
    stream_ = Stream::None;
    // The page is the whole buffer, since a writer made apart never flushes it.
    pagesMade_.emplace_back(buffer_.data(), used_);
    used_ = 0;
    return;
  }
  closeStream();
}

// Opens form object N, with its length at N+1. The Options are kept so that BeginPage draws the
// object on the pages begun after it.
void clsPDFWriter::StartObject(std::string_view Name, int Options) {
  requireName(Name);
  requireNoStream();
  const int N = ApriOggettoPdf(0);
  put("<<\r/Type /XObject\r/Subtype /Form\r/FormType 1\r/Name /");
  put(Name);
  put("\r/BBox [");
  putMarginBox();
  put("]\r/Matrix [1 0 0 1 0 0]\r/Length ");
  putInt(static_cast<std::int64_t>(N) + 1);
  put(" 0 R >>\rstream");
  endLine();
  streamStart_ = position();
  stream_ = Stream::Form;
  addResource(objectResources_, Name, N);
  autoObjects_.push_back({std::string(Name), Options});
}

void clsPDFWriter::EndObject() {
  requireOpen();
  if (stream_ != Stream::Form) throw PdfError("no form object is open");
  closeStream();
}

void clsPDFWriter::DrawObject(std::string_view Name) {
  requireName(Name);
  requireStream();
  put("/");
  put(Name);
  put(" Do");
  endLine();
}

void clsPDFWriter::DisegnaOggettiAutomatici() {
  // pages_ already counts the page just begun.
  const int n = pages_;
  for (const OggettoPdf& o : autoObjects_) {
    const int opt = o.Options;
    // Bit 2 draws on even pages and bit 4 on odd pages, while bit 8 skips page 1 among the odd
    // ones. Bits 1, 2 and 4 together draw on every page, whatever bit 8 says. For example, options
    // 12 draw on pages 3, 5, 7 and so on, and bit 1 alone draws nothing.
    const bool draw = (opt & 7) == 7 || (n % 2 == 0 && (opt & 2) != 0) ||
                      (n % 2 == 1 && (opt & 4) != 0 && !((opt & 8) != 0 && n == 1));
    if (draw) DrawObject(o.Name);
  }
}

}  // namespace pdf
