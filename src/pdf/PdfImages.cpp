// Images: Windows bitmaps and prepared samples as image objects, raw or ASCII base-85.
#include <cerrno>
#include <cmath>
#include <cstring>
#include <span>

#include "pdf/PdfWriter.h"
#include "platform/Bmp.h"
#include "platform/Files.h"

namespace pdf {
namespace {

// Each channel is weighted and the sum is rounded to the nearest whole number, with a tie going to
// the even one in the default rounding mode. White shows why the clamp is needed: 84.15 + 150.45 +
// 28.05 = 262.65, which rounds to 263 and is cut to 255.
std::uint8_t greyOf(int red, int green, int blue) {
  const double v = std::nearbyint(0.33 * red + 0.59 * green + 0.11 * blue);  // the weights add up to 1.03
  return static_cast<std::uint8_t>(v > 255 ? 255 : v);
}

}  // namespace

// Returns false for a missing file, for a bitmap the shared reader refuses and for a top-down
// bitmap, and in those cases it leaves every output untouched. Any other file error becomes a
// PdfError. On success ImgBuf holds one of three layouts: packed rows for depths up to 8, red,
// green and blue triples when ColorSpace is 0, or one grey byte per pixel otherwise.
bool clsPDFWriter::LeggiBmp(const std::string& FileName, std::vector<std::uint8_t>& ImgBuf,
                            std::vector<std::uint8_t>& ImgColor, std::int32_t& ImgWidth, std::int32_t& ImgHeight,
                            std::uint8_t& ImgBPP, int ColorSpace) {
  std::string file;
  try {
    file = platform::readFile(FileName);
  } catch (const platform::FileError& e) {
    // Only a missing file counts as "no image". Any other read failure reaches the caller as a
    // PdfError.
    if (e.code().value() == ENOENT) return false;
    throw PdfError(e.what());
  }

  // Only a bitmap the shared reader takes, stored bottom-up.
  platform::Bmp bmp;
  try {
    bmp = platform::ReadBmp(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
  } catch (const platform::BmpError&) {
    return false;
  }
  if (bmp.topDown) return false;
  const int width = bmp.width, height = bmp.height;
  const unsigned bits = bmp.bits;
  const size_t rowBytes = bmp.rowBytes, stride = bmp.stride;

  ImgColor.clear();
  if (bits <= 8) {
    // A palette may list fewer colours than the depth allows; the rest stay black.
    const size_t entries = size_t{1} << bits;
    // The palette is sized for the full depth, so 4 bits give 48 bytes for RGB or 16 for grey.
    // This keeps LoadImgFromArray's palette length check passing even when the file lists fewer
    // colours.
    ImgColor.assign(entries * (ColorSpace == 0 ? 3 : 1), 0);
    for (size_t i = 0; i < bmp.palette.size(); ++i) {
      const auto& [red, green, blue] = bmp.palette[i];
      if (ColorSpace == 0) {
        ImgColor[3 * i] = red;
        ImgColor[3 * i + 1] = green;
        ImgColor[3 * i + 2] = blue;
      } else {
        ImgColor[i] = greyOf(red, green, blue);
      }
    }
  }

  const auto w = static_cast<size_t>(width);
  const auto h = static_cast<size_t>(height);
  const std::uint8_t* rows = bmp.rows;
  if (bits <= 8) {
    // Each row keeps rowBytes of its stride-long source row. This matches the (width * bits + 7) /
    // 8 bytes that LoadImgFromArray expects, for example 2 bytes for 10 pixels at 1 bit.
    ImgBuf.resize(rowBytes * h);
    for (size_t r = 0; r < h; ++r) std::memcpy(&ImgBuf[r * rowBytes], rows + r * stride, rowBytes);
  } else if (ColorSpace == 0) {
    // The buffer keeps the file's size; the pixels come first as red, green, blue.
    ImgBuf.assign(stride * h, 0);
    size_t out = 0;
    for (size_t r = 0; r < h; ++r) {
      const std::uint8_t* p = rows + r * stride;
      for (size_t i = 0; i < w; ++i, p += 3) {
        // The file stores each pixel as blue, green, red, so bytes 2, 1 and 0 give red, green and
        // blue.
        ImgBuf[out++] = p[2];
        ImgBuf[out++] = p[1];
        ImgBuf[out++] = p[0];
      }
    }
  } else {
    // A greyed 24-bit image has one byte per pixel, w * h bytes in all. This matches the rowBytes
    // of w that LoadImgFromArray uses for it.
    ImgBuf.resize(w * h);
    size_t out = 0;
    for (size_t r = 0; r < h; ++r) {
      const std::uint8_t* p = rows + r * stride;
      for (size_t i = 0; i < w; ++i, p += 3) ImgBuf[out++] = greyOf(p[2], p[1], p[0]);
    }
  }
  ImgWidth = width;
  ImgHeight = height;
  ImgBPP = static_cast<std::uint8_t>(bits);
  return true;
}

// The name and the writer state are checked before the file is read, so a wrong call fails without
// touching the disk.
bool clsPDFWriter::LoadImgFromBMPFile(std::string_view Name, const std::string& FileName, int ColorSpace) {
  requireName(Name);
  requireNoStream();
  std::vector<std::uint8_t> buf, palette;
  std::int32_t width = 0, height = 0;
  std::uint8_t bpp = 0;
  if (!LeggiBmp(FileName, buf, palette, width, height, bpp, ColorSpace)) return false;
  LoadImgFromArray(Name, buf, palette, width, height, bpp, ColorSpace);
  return true;
}

// An indexed image writes three objects in a row: the image as N, its length as N+1 and its
// palette as N+2. A 24-bit image writes only the first two. The dictionary refers ahead to N+1 and
// N+2, and those references hold only because ApriOggettoPdf(0) hands out consecutive numbers and
// nothing else opens an object in between.
void clsPDFWriter::LoadImgFromArray(std::string_view Name, const std::vector<std::uint8_t>& ImgBuf,
                                    const std::vector<std::uint8_t>& ImgColor, std::int32_t ImgWidth,
                                    std::int32_t ImgHeight, std::uint8_t ImgBPP, int ColorSpace) {
  requireName(Name);
  requireNoStream();
  if (ImgBPP != 1 && ImgBPP != 4 && ImgBPP != 8 && ImgBPP != 24)
    throw PdfError("an image has 1, 4, 8 or 24 bits per pixel");
  if (ImgWidth <= 0 || ImgHeight <= 0) throw PdfError("an image needs a positive width and height");
  const bool grey = ColorSpace != 0;
  const auto w = static_cast<std::uint64_t>(ImgWidth);
  // Up to 8 bits, a row is its bits rounded up to whole bytes, so width 10 at 4 bits gives (40 +
  // 7) / 8 = 5. At 24 bits a row is 3 bytes a pixel, or 1 once greyed.
  const std::uint64_t rowBytes = ImgBPP == 24 ? w * (grey ? 1 : 3) : (w * ImgBPP + 7) / 8;
  // Dividing the size by the height cannot overflow, unlike multiplying. For example, 49 bytes
  // over height 10 give 4, which is short of a rowBytes of 5.
  if (ImgBuf.size() / static_cast<std::uint64_t>(ImgHeight) < rowBytes)
    throw PdfError("the samples of image " + std::string(Name) + " are shorter than its size");
  // The count is 2, 16 or 256 colours for the indexed depths, and 0 at 24 bits, where no palette
  // is written.
  const size_t colours = ImgBPP <= 8 ? size_t{1} << ImgBPP : 0;
  if (ImgColor.size() < colours * (grey ? 1 : 3))
    throw PdfError("the palette of image " + std::string(Name) + " is shorter than its depth");

  const std::string_view cs = grey ? "DeviceGray" : "DeviceRGB";
  const int N = ApriOggettoPdf(0);
  put("<<\r/Type /XObject\r/Subtype /Image\r/Name /");
  put(Name);
  put("\r/Width ");
  putInt(ImgWidth);
  put("\r/Height ");
  putInt(ImgHeight);
  if (encodeASCII85_) put("\r/Filter /ASCII85Decode");
  endLine();
  put("/BitsPerComponent ");
  if (ImgBPP == 24) {
    put("8\r/ColorSpace /");
    put(cs);
  } else {
    putInt(ImgBPP);
    put("\r/ColorSpace [/Indexed /");
    put(cs);
    put(" ");
    // An Indexed colour space takes the highest index, not the count: 255 for 8 bits.
    putInt(static_cast<std::int64_t>(colours) - 1);
    put(" ");
    putInt(static_cast<std::int64_t>(N) + 2);
    put(" 0 R]");
  }
  put("\r/Length ");
  putInt(static_cast<std::int64_t>(N) + 1);
  put(" 0 R");
  endLine();

  // The stream data starts after the CR LF of "stream" and is written byte for byte;
  // an encoded stream's length counts its closing "~>".
  auto streamData = [this](const std::vector<std::uint8_t>& bytes, std::string& encoded) {
    if (!encodeASCII85_) return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    encoded = CodificaASCII85(bytes);
    return std::string_view(encoded);
  };
  auto writeStream = [this](std::string_view data) {
    put("stream\r\n");
    put(data);
    put("\rendstream");
    endLine();
  };
  std::string encoded;
  const std::string_view data = streamData(ImgBuf, encoded);
  put(">>\r");
  writeStream(data);
  ChiudiOggettoPdf();
  // The image is listed here, so that the /XObject dictionary built by ClosePDFFile names it.
  addResource(imageResources_, Name, N);
  // This is object N+1, the indirect /Length that the image dictionary promised. It holds the size
  // of the data written, encoded or raw.
  ApriOggettoPdf(0);
  putInt(static_cast<std::int64_t>(data.size()));
  endLine();
  ChiudiOggettoPdf();

  if (ImgBPP <= 8) {
    ApriOggettoPdf(0);
    // Only the entries the depth needs are written, so a longer palette is cut. Its stream gives
    // the length directly instead of through another object.
    const std::vector<std::uint8_t> palette(ImgColor.begin(),
                                            ImgColor.begin() + static_cast<std::ptrdiff_t>(colours * (grey ? 1 : 3)));
    std::string encodedPalette;
    const std::string_view paletteData = streamData(palette, encodedPalette);
    put("<<");
    if (encodeASCII85_) put("/Filter /ASCII85Decode\r");
    put("/Length ");
    putInt(static_cast<std::int64_t>(paletteData.size()));
    put(" >>\r");
    writeStream(paletteData);
    ChiudiOggettoPdf();
  }
}

// The cm matrix maps the image's unit square to the given width and a negative height, which flips
// the image vertically, and places its origin at DestX, DestY. The q and Q pair keeps this matrix
// from reaching later drawing.
void clsPDFWriter::DrawImg(std::string_view Name, float DestX, float DestY, float ImgWidth, float ImgHeight) {
  requireName(Name);
  requireStream();
  put("q\r");
  putCoord(ImgWidth);
  put(" 0 0 ");
  putNumber(-InPunti(ImgHeight));
  put(" ");
  putCoord(DestX);
  put(" ");
  putCoord(DestY);
  put(" cm\r/");
  put(Name);
  put(" Do\rQ");
  endLine();
}

}  // namespace pdf
