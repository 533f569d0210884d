#pragma once
// What the dialog commands take, decoded before any dialog opens.
#include <string>
#include <vector>

#include "shell/invocation.h"

namespace velmo::plugins {

enum class MessageKind { Info, Warning, Error };

// dialog|message, dialog|ask, dialog|confirm. Button labels fall back to the command's own.
struct MessageRequest {
  std::string message;
  std::string title;
  MessageKind kind = MessageKind::Info;
  std::string okLabel, cancelLabel;
  // The cancelling button answers Enter (a question whose yes drops work).
  bool defaultCancel = false;
};
MessageRequest messageRequest(const shell::Invocation& in, const char* okFallback,
                              const char* cancelFallback);

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;
};

// dialog|open and dialog|save, from their `options` object.
struct ChooserRequest {
  bool save = false;
  bool directory = false;
  bool multiple = false;  // never for save
  std::string title;
  std::string defaultPath;
  std::vector<FileFilter> filters;
};
ChooserRequest chooserRequest(const shell::Invocation& in, bool save);

}  // namespace velmo::plugins
