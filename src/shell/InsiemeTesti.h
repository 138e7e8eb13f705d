#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace shell {

// Texts looked up by their exact bytes: views, not copies, in one table with
// open addressing, so that the hundreds of thousands of addresses of a large
// archive cost no allocation each. The texts must outlive the set.
class InsiemeTesti {
 public:
  // Room for `n` texts without growing.
  void reserve(size_t n);
  // True when `testo` was not there yet.
  bool insert(std::string_view testo);
  bool contains(std::string_view testo) const;
  size_t size() const { return contati_; }
  bool empty() const { return contati_ == 0; }

 private:
  struct Voce {
    const char* dati = nullptr;
    uint32_t lunghezza = kVuota;
    uint32_t impronta = 0;
  };
  static constexpr uint32_t kVuota = UINT32_MAX;
  static uint32_t Impronta(std::string_view testo);
  // The slot of `testo`, or the empty one where it would go.
  size_t Posto(std::string_view testo, uint32_t impronta) const;
  void Cresci(size_t posti);

  std::vector<Voce> tavola_;
  size_t contati_ = 0;
};

}  // namespace shell
