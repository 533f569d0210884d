/*
 * Decodes command arguments into small structs, throwing CommandError for values out of range or
 * of the wrong kind, so handlers work with checked values.
 */
#include "plugins/plugin_requests.h"

#include <climits>
#include <cstdint>

#include "shell/command_args.h"

namespace velmo::plugins {

ExitRequest exitRequest(const shell::Invocation& in) {
  const auto code = shell::ArgReader(in).optionalInteger("code");
  // Compared before the cast to int, so 4294967296 is refused rather than cut down to exit code 0;
  // a missing code skips the check.
  if (code && (*code < INT_MIN || *code > INT_MAX))
    throw shell::CommandError("invalid argument `code` for command " + in.command +
                              ": expected a whole number");
  return {code ? static_cast<int>(*code) : 0};
}

OpenRequest openRequest(const shell::Invocation& in, const char* key) {
  shell::ArgReader args(in);
  OpenRequest request{args.string(key)};
  // Refused rather than ignored: a caller naming a program gets an error, not the default handler.
  if (args.has("with")) throw shell::CommandError("opening with a named program is not allowed");
  return request;
}

ClipboardTextRequest clipboardTextRequest(const shell::Invocation& in) {
  return {shell::ArgReader(in).string("text")};
}

ClipboardImageRequest clipboardImageRequest(const shell::Invocation& in) {
  const shell::Json& image = shell::ArgReader(in).required("image");
  // Judged by its real value: a larger number must not wrap to another resource's id.
  if (!image.is_number_unsigned() || image.get<uint64_t>() > UINT32_MAX)
    throw shell::CommandError("invalid argument `image`: expected an image resource id");
  return {static_cast<uint32_t>(image.get<uint64_t>())};
}

}  // namespace velmo::plugins
