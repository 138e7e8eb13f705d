#pragma once
// The one way a line of an archive is split into its fields: at each ";" (or
// another separator, as a list's columns), no quoting, views into the line, nothing
// allocated. A line of a million-line archive is split once, field by field,
// as far as its reader needs.
//
//   shell::LettoreCampi l(riga);
//   const std::string_view contribuente = l.Prossimo();
//   l.Salta(2);
//   const std::string_view anno = l.Prossimo();
//
//   const shell::CampiRiga<CalcoloRecord::kNumeroCampi> c(riga, CalcoloRecord::kRataSaldo);
//   c[CalcoloRecord::kRataAcconto];   // "" when the line lacks the field
#include <algorithm>
#include <array>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace shell {

// The separators `c` in p[0, n), in order: `trovato(posizione)` for each until
// it returns false. Sixteen characters are looked at together where the
// processor can.
template <class Trovato>
inline void PerOgniSeparatore(const char* p, size_t n, char c, Trovato trovato) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i cercato = _mm_set1_epi8(c);
  for (; i + 16 <= n; i += 16) {
    const __m128i blocco = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    for (unsigned m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(blocco, cercato))); m != 0; m &= m - 1)
      if (!trovato(i + static_cast<size_t>(__builtin_ctz(m)))) return;
  }
#endif
  for (; i < n; ++i)
    if (p[i] == c && !trovato(i)) return;
}

// Where the first `c` in p[0, n) is; n when there is none.
inline size_t PrimoSeparatore(const char* p, size_t n, char c) {
  size_t trovata = n;
  PerOgniSeparatore(p, n, c, [&](size_t i) {
    trovata = i;
    return false;
  });
  return trovata;
}

// The fields of a line, read one after the other.
class LettoreCampi {
 public:
  // An empty separator leaves the whole line as its one field.
  explicit LettoreCampi(std::string_view riga, std::string_view separatore = ";")
      : resto_(riga), separatore_(separatore) {}

  // True once the last field of the line has been read (a line always has at
  // least one field, the empty line one empty field).
  bool Finito() const { return finito_; }

  // The next field; "" once the line is finished.
  std::string_view Prossimo() {
    if (finito_) return {};
    const size_t n = resto_.size();
    size_t i = 0;
    if (separatore_.size() == 1) {
      // Inline: the fields are short, and a library call per field would
      // cost more than the field itself.
      i = PrimoSeparatore(resto_.data(), n, separatore_[0]);
    } else {
      i = separatore_.empty() ? n : std::min(resto_.find(separatore_), n);
    }
    const std::string_view campo = resto_.substr(0, i);
    if (i == n) {
      finito_ = true;
      resto_ = {};
    } else {
      resto_.remove_prefix(i + separatore_.size());
    }
    return campo;
  }

  // Passes over `quanti` fields.
  void Salta(int quanti) {
    for (int k = 0; k < quanti && !finito_; ++k) Prossimo();
  }

  // Field `n` of what is left, counted from 1 (the next field is 1); "" when
  // the line lacks it.
  std::string_view Campo(int n) {
    if (n < 1) return {};
    Salta(n - 1);
    return Prossimo();
  }

 private:
  std::string_view resto_;
  std::string_view separatore_;
  bool finito_ = false;
};

// Field `n` of a line, counted from 1; "" when the line lacks it.
inline std::string_view CampoDi(std::string_view riga, int n) { return LettoreCampi(riga).Campo(n); }

// The fields 1 to `ultimo` of a line, split once; at most N of them.
template <int N>
class CampiRiga {
 public:
  static_assert(N >= 1);

  explicit CampiRiga(std::string_view riga, int ultimo = N) : riga_(riga.data()) {
    if (ultimo > N) ultimo = N;
    if (ultimo < 1) return;
    // One pass over the line for every separator up to the last field
    // wanted; only where each field ends is kept.
    PerOgniSeparatore(riga.data(), riga.size(), ';', [&](size_t i) {
      fine_[numero_++] = i;
      return numero_ < ultimo;
    });
    if (numero_ < ultimo) fine_[numero_++] = riga.size();
  }

  // Field n, counted from 1; "" when the line has fewer fields or n is beyond
  // the last one split.
  std::string_view operator[](int n) const {
    if (n < 1 || n > numero_) return {};
    const size_t inizio = n == 1 ? 0 : fine_[n - 2] + 1;
    return {riga_ + inizio, fine_[n - 1] - inizio};
  }
  // How many fields were split.
  int size() const { return numero_; }

 private:
  const char* riga_;
  std::array<size_t, N> fine_;
  int numero_ = 0;
};

}  // namespace shell
