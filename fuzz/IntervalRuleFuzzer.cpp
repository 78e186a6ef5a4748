// The interval rule against a second reading of it written another way: any text, any answer
// that differs is a crash.
#include "ReferenceInteger.h"

#include "framework/DialogInteger.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void Check(QStringView text) {
  if (framework::ParseDialogInteger(text) != fuzz::ReferenceInteger(text))
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto* bytes = reinterpret_cast<const char*>(data);
  Check(QString::fromUtf8(bytes, static_cast<qsizetype>(size)));
  // Read as UTF-16 too, to reach every code unit.
  Check(QStringView(reinterpret_cast<const char16_t*>(data), static_cast<qsizetype>(size / 2)));
  return 0;
}
