// Terminal bytes to the local key decoder, with a quiet spell at each 0xFF:
// every key it gives is a character or a special key, and after a quiet
// spell nothing stays held.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/key_decoder.h"

namespace {

void TakeKeys(zarvo::KeyDecoder& decoder) {
  while (decoder.hasKey()) {
    zarvo::PcKey key = decoder.takeKey();
    if (key.size() != 1 && !zarvo::IsSpecial(key)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zarvo::KeyDecoder decoder;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (;;) {
    std::size_t mark = bytes.find('\xff');
    decoder.feed(bytes.substr(0, mark));
    TakeKeys(decoder);
    if (mark == std::string_view::npos) break;
    decoder.quietFor(zarvo::KeyDecoder::kEscapeWaitSeconds);
    TakeKeys(decoder);
    if (decoder.holding()) std::abort();
    bytes.remove_prefix(mark + 1);
  }
  return 0;
}
