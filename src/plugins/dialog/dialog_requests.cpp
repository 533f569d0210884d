/*
 * Decodes a command's arguments into the structs that describe a dialog. A message request reads
 * top-level arguments, while a chooser request reads the nested `options` object and checks the
 * shape of the filter list itself, throwing a CommandError that names the command.
 */
#include "plugins/dialog/dialog_requests.h"

#include "shell/command_args.h"

namespace velmo::plugins {

MessageRequest messageRequest(const shell::Invocation& in, const char* okFallback,
                              const char* cancelFallback) {
  shell::ArgReader args(in);
  MessageRequest request;
  request.message = args.string("message");
  request.title = args.string("title", "");
  // Any other kind shows as information, as it always has.
  const std::string kind = args.string("kind", "info");
  if (kind == "error")
    request.kind = MessageKind::Error;
  else if (kind == "warning")
    request.kind = MessageKind::Warning;
  request.okLabel = args.string("okButtonLabel", okFallback);
  request.cancelLabel = args.string("cancelButtonLabel", cancelFallback);
  request.defaultCancel = args.flag("defaultCancel");
  return request;
}

ChooserRequest chooserRequest(const shell::Invocation& in, bool save) {
  shell::ArgReader options = shell::ArgReader(in).object("options");
  ChooserRequest request;
  request.save = save;
  request.directory = options.flag("directory");
  // Saving picks a single target, so save with `multiple` set still gives false.
  request.multiple = !save && options.flag("multiple");
  request.title = options.string("title", "");
  request.defaultPath = options.string("defaultPath", "");
  const shell::Json& filters = options.value("filters");
  if (!filters.is_null() && !filters.is_array())
    throw shell::CommandError("invalid argument `filters` for command " + in.command +
                              ": expected a list of filters");
  // A null list means no filters and is a valid request; the struct's list stays empty.
  if (filters.is_null()) return request;
  for (const auto& filter : filters) {
    if (!filter.is_object())
      throw shell::CommandError("invalid argument `filters` for command " + in.command +
                                ": expected a list of filters");
    shell::ArgReader entry(in.command, filter);
    // `has` is asked first so a filter may omit its extensions: {"name": "All"} becomes the name
    // "All" with an empty list.
    request.filters.push_back({entry.string("name", ""), entry.has("extensions")
                                                             ? entry.strings("extensions")
                                                             : std::vector<std::string>{}});
  }
  return request;
}

}  // namespace velmo::plugins
