#include "serialization/compression.hpp"

#include <cstddef>
#include <memory>

#include <brotli/encode.h>

namespace kestrune {

String compress_brotli(std::string_view data, int quality) {
  constexpr std::uint32_t WINDOW_BITS = 22;
  const std::unique_ptr<BrotliEncoderState, void (*)(BrotliEncoderState*)> encoder(
      BrotliEncoderCreateInstance([](void*, std::size_t size) { return core_malloc(size); },
                                  [](void*, void* block) { core_free(block); }, nullptr),
      BrotliEncoderDestroyInstance);
  if (!encoder) return {};
  BrotliEncoderSetParameter(encoder.get(), BROTLI_PARAM_QUALITY,
                            static_cast<std::uint32_t>(quality));
  BrotliEncoderSetParameter(encoder.get(), BROTLI_PARAM_LGWIN, WINDOW_BITS);

  // Told at once that this is all, the encoder prepares only as much of its tables as it will use.
  const auto* input = reinterpret_cast<const std::uint8_t*>(data.data());
  std::size_t input_left = data.size();
  String stream;
  while (BrotliEncoderIsFinished(encoder.get()) == BROTLI_FALSE) {
    std::size_t size = 0;
    if (BrotliEncoderCompressStream(encoder.get(), BROTLI_OPERATION_FINISH, &input_left, &input,
                                    &size, nullptr, nullptr) == BROTLI_FALSE) {
      return {};
    }
    const std::uint8_t* const output = BrotliEncoderTakeOutput(encoder.get(), &size);
    if (size != 0) stream.append(reinterpret_cast<const char*>(output), size);
  }
  return stream;
}

}  // namespace kestrune
