/*
 * A set of texts as views in a power-of-two table with linear probing, where a length of kVuota
 * marks an empty slot. insert grows the table before any insert that would fill more than half of
 * it, so the probe in Posto always meets an empty slot and stops. Cresci moves each entry by its
 * stored impronta, without hashing the text again.
 */
#include "shell/InsiemeTesti.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <utility>

#include "platform/Memory.h"

namespace shell {

uint32_t InsiemeTesti::Impronta(std::string_view testo) {
  return static_cast<uint32_t>(std::hash<std::string_view>{}(testo));
}

size_t InsiemeTesti::Posto(std::string_view testo, uint32_t impronta) const {
  const size_t maschera = tavola_.size() - 1;
  for (size_t i = impronta & maschera;; i = (i + 1) & maschera) {
    const Voce& v = tavola_[i];
    if (v.lunghezza == kVuota) return i;
    if (v.impronta == impronta && v.lunghezza == testo.size() && std::string_view(v.dati, v.lunghezza) == testo)
      return i;
  }
}

void InsiemeTesti::Cresci(size_t posti) {
  std::vector<Voce> nuova;
  nuova.reserve(posti);
  platform::preferHugePages(nuova.data(), posti * sizeof(Voce));
  nuova.resize(posti);
  std::vector<Voce> vecchia = std::exchange(tavola_, std::move(nuova));
  const size_t maschera = posti - 1;
  for (const Voce& v : vecchia) {
    if (v.lunghezza == kVuota) continue;
    size_t i = v.impronta & maschera;
    while (tavola_[i].lunghezza != kVuota) i = (i + 1) & maschera;
    tavola_[i] = v;
  }
}

void InsiemeTesti::reserve(size_t n) {
  // At most half full.
  const size_t posti = std::bit_ceil(std::max<size_t>(16, 2 * n));
  if (posti > tavola_.size()) Cresci(posti);
}

bool InsiemeTesti::insert(std::string_view testo) {
  // The check is made before probing, so the new text always has room. With 16 slots, the 8th text
  // gives 2 * 8 = 16, which is not above 16, and fits. The 9th gives 18 and doubles the table to
  // 32. An empty table gives 2 > 0 and grows to 16.
  if (2 * (contati_ + 1) > tavola_.size()) Cresci(std::max<size_t>(16, 2 * tavola_.size()));
  const uint32_t impronta = Impronta(testo);
  Voce& v = tavola_[Posto(testo, impronta)];
  if (v.lunghezza != kVuota) return false;
  // A field is a part of a line: far below 4 GB.
  v = {testo.data(), static_cast<uint32_t>(testo.size()), impronta};
  ++contati_;
  return true;
}

bool InsiemeTesti::contains(std::string_view testo) const {
  // Without this guard, Posto would mask with size() - 1 on an empty vector.
  if (tavola_.empty()) return false;
  return tavola_[Posto(testo, Impronta(testo))].lunghezza != kVuota;
}

}  // namespace shell
