// Arguments to request structs for the shell's own commands and the dialog, process, opener, shell
// and clipboard plugins: what each reads, its defaults, and the errors for missing or mistyped values.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "plugins/dialog/dialog_requests.h"
#include "plugins/plugin_requests.h"
#include "shell/builtins/requests.h"
#include "shell/events/channel.h"

using namespace velmo;
using namespace velmo::shell;

namespace {

// Only the command name and the JSON arguments are set here. The command name matters because the
// argument errors quote it. A request that reads a raw body has to have `in.body` filled in
// afterwards, as the last check on image|new does.
Invocation invocation(const std::string& command, Json args) {
  Invocation in;
  in.command = command;
  in.args = std::move(args);
  return in;
}

// The decoded request as text, or "error: <message>".
using Decode = std::function<std::string(const Invocation&)>;

// Folding a refusal into the returned text lets one expected string stand for either outcome. Only
// CommandError is folded: any other exception leaves this function and fails the test, so a
// decoder that lets a JSON library error through is noticed.
std::string run(const Decode& decode, const Invocation& in) {
  try {
    return decode(in);
  } catch (const CommandError& e) {
    return std::string("error: ") + e.what();
  }
}

// One row of a table. `args` and `expected` are bare pointers, so a row built from a std::string
// needs that string to outlive the call to `check`.
struct Case {
  const char* command;
  Decode decode;
  const char* args;  // JSON text
  const char* expected;
};

// Rows are independent, each getting a freshly parsed argument object. EXPECT_EQ lets the loop go
// on after a mismatch, so one run reports every wrong row, labelled with its command and
// arguments. The parsing happens outside the try in `run`, so malformed JSON in a row ends the
// test instead of passing as an expected error.
void check(const Case* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(run(c.decode, invocation(c.command, Json::parse(c.args))), c.expected)
        << c.command << " " << c.args;
  }
}

// Joins with commas: {"png", "jpg"} gives "png,jpg", and an empty list gives "", which is how a
// filter without extensions appears in the dialog rows.
std::string text(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ",") + item;
  return out;
}

}  // namespace

// Each decoder flattens its request into one string with the fields parted by "|", so an empty
// field still shows: "e||7" is event "e", no target label, handler 7.
TEST(CommandRequests, WindowAndEventCommands) {
  // The prefix keeps a request with an empty label recognisable as an answer: an absent label
  // decodes to "label=", not to an error.
  const Decode target = [](const Invocation& in) { return "label=" + windowTarget(in).label; };
  // A null and an empty string both leave the theme unset, which is printed as "(system)". Any
  // other text must be a known theme name.
  const Decode theme = [](const Invocation& in) { return themeRequest(in).theme.value_or("(system)"); };
  // Dumped as a two-element array. The whole number -3 comes back as "-3.0", which shows that both
  // coordinates are held as floating-point values.
  const Decode point = [](const Invocation& in) {
    auto p = pointRequest(in);
    return Json{p.x, p.y}.dump();
  };
  // The target label depends on the kind: with "Window" the label is kept, while with "Any" it is
  // dropped even if the page sent one, so the listener is not tied to that window.
  const Decode listen = [](const Invocation& in) {
    auto r = listenRequest(in);
    return r.event + "|" + r.targetLabel + "|" + std::to_string(r.handler);
  };
  const Decode unlisten = [](const Invocation& in) {
    auto r = unlistenRequest(in);
    return r.event + "|" + std::to_string(r.eventId);
  };
  // With `false` a target in the arguments is ignored: the row that sends the label "main" still
  // yields an empty one. A missing payload becomes JSON null, not an error.
  const Decode emit = [](const Invocation& in) {
    auto r = emitRequest(in, false);
    return r.event + "|" + r.targetLabel + "|" + r.payload.dump();
  };
  // The same decoder with `true` reads the target, so here the label "main" arrives in the
  // request.
  const Decode emitTo = [](const Invocation& in) {
    auto r = emitRequest(in, true);
    return r.event + "|" + r.targetLabel + "|" + r.payload.dump();
  };
  // Handler 4294967296 is 2^32, one more than 32 bits can hold; cut to 32 bits it would become
  // handler 0, so it must be refused as not being a valid number.
  const Case cases[] = {
      {"window|title", target, R"({})", "label="},
      {"window|title", target, R"({"label": "main"})", "label=main"},
      {"window|title", target, R"({"label": 3})",
       "error: invalid argument `label` for command window|title: expected a string"},
      {"window|set_theme", theme, R"({"value": "dark"})", "dark"},
      {"window|set_theme", theme, R"({"value": null})", "(system)"},
      {"window|set_theme", theme, R"({"value": ""})", "(system)"},
      {"window|set_theme", theme, R"({"value": "sepia"})", "error: unknown theme: sepia"},
      {"window|monitor_from_point", point, R"({"x": 10.5, "y": -3})", "[10.5,-3.0]"},
      {"window|monitor_from_point", point, R"({"x": 1})",
       "error: missing required argument `y` for command window|monitor_from_point"},
      {"window|monitor_from_point", point, R"({"x": "1", "y": 2})",
       "error: invalid argument `x` for command window|monitor_from_point: expected a number"},
      {"event|listen", listen, R"({"event": "e", "handler": 7})", "e||7"},
      {"event|listen", listen,
       R"({"event": "e", "handler": 7, "target": {"kind": "Window", "label": "main"}})", "e|main|7"},
      {"event|listen", listen, R"({"event": "e", "handler": 7, "target": {"kind": "Any", "label": "main"}})",
       "e||7"},
      {"event|listen", listen, R"({"event": "e", "handler": 4294967296})",
       "error: invalid argument `handler` for command event|listen: expected a number"},
      {"event|listen", listen, R"({"event": "e", "handler": 1, "target": "main"})",
       "error: invalid argument `target` for command event|listen: expected an object"},
      {"event|unlisten", unlisten, R"({"event": "e", "eventId": 3})", "e|3"},
      {"event|unlisten", unlisten, R"({"eventId": 3})",
       "error: missing required argument `event` for command event|unlisten"},
      {"event|emit", emit, R"({"event": "e", "payload": {"a": [1]}, "target": {"label": "main"}})",
       "e||{\"a\":[1]}"},
      {"event|emit", emit, R"({"event": "e"})", "e||null"},
      {"event|emit_to", emitTo,
       R"({"event": "e", "payload": 1, "target": {"kind": "Window", "label": "main"}})", "e|main|1"},
  };
  check(cases, std::size(cases));
}

// Three outcomes are kept apart: no channel for an absent, null or unprefixed value, the id for a
// well-formed one, and an error for a value of the wrong type or a prefix followed by a bad id.
TEST(CommandRequests, ChannelArgument) {
  // The decoder returns an optional, so "(none)" stands for an argument that names no channel and
  // cannot be mistaken for an id.
  const Decode channel = [](const Invocation& in) {
    auto id = channelIdArg(in, "onEvent");
    return id ? std::to_string(*id) : std::string("(none)");
  };
  // Shared by the rows whose text has the channel prefix but no usable id after it. A value that
  // is not a string at all gets the separate "expected a string" message.
  const char* wrong =
      "error: invalid argument `onEvent` for command plugin:updater|download: expected a channel";
  const char* command = "plugin:updater|download";
  // 4294967295 is 2^32 - 1, the largest id accepted. The twenty-digit row exceeds even 64 bits
  // (about 1.8 × 10^19), so it covers overflow during parsing as well as the range check. "7x"
  // shows that digits followed by anything else are refused rather than read as 7.
  const Case cases[] = {
      {command, channel, R"({"onEvent": "__CHANNEL__:12"})", "12"},
      {command, channel, R"({"onEvent": "__CHANNEL__:4294967295"})", "4294967295"},
      {command, channel, R"({})", "(none)"},
      {command, channel, R"({"onEvent": null})", "(none)"},
      {command, channel, R"({"onEvent": "12"})", "(none)"},
      {command, channel, R"({"onEvent": 12})",
       "error: invalid argument `onEvent` for command plugin:updater|download: expected a string"},
      // Ids read loosely would name another callback: 2^32 + 5 as 5, "-1" as 2^32 - 1.
      {command, channel, R"({"onEvent": "__CHANNEL__:4294967301"})", wrong},
      {command, channel, R"({"onEvent": "__CHANNEL__:-1"})", wrong},
      {command, channel, R"({"onEvent": "__CHANNEL__:7x"})", wrong},
      {command, channel, R"({"onEvent": "__CHANNEL__:"})", wrong},
      {command, channel, R"({"onEvent": "__CHANNEL__:99999999999999999999"})", wrong},
  };
  check(cases, std::size(cases));
}

// Covers three kinds of untrusted input: resource ids, which may not be negative; file paths,
// which are checked before any file is opened; and pixel data, which must agree with the stated
// size.
TEST(CommandRequests, ResourceAndImageCommands) {
  const Decode resource = [](const Invocation& in) { return std::to_string(resourceRequest(in).rid); };
  // The byte count is printed in place of the bytes. At four bytes a pixel, a 1 × 2 image needs 1
  // · 2 · 4 = 8 of them, hence "1x2:8".
  const Decode image = [](const Invocation& in) {
    auto r = newImageRequest(in);
    return std::to_string(r.width) + "x" + std::to_string(r.height) + ":" + std::to_string(r.rgba.size());
  };
  const Decode imagePath = [](const Invocation& in) { return imagePathRequest(in).path; };
  // With ".png" added the last path component is 304 bytes long, the figure quoted in the expected
  // error.
  const std::string longName(300, 'a');
  // Kept in a named string because the table stores only its `c_str()` pointer, which has to stay
  // valid until `check` has run.
  const std::string longNameArgs = R"({"path": "/tmp/)" + longName + R"(.png"})";
  const Case cases[] = {
      {"image|from_path", imagePath, R"({"path": "/tmp/a.png"})", "/tmp/a.png"},
      {"image|from_path", imagePath, R"({"path": "a.png"})", "error: path must be absolute: a.png"},
      {"image|from_path", imagePath, R"({"path": "/etc/passwd\u0000.png"})",
       "error: path contains a NUL byte"},
      {"image|from_path", imagePath, longNameArgs.c_str(),
       "error: file name too long: 304 bytes (the limit is 255)"},
      {"image|from_path", imagePath, R"({})",
       "error: missing required argument `path` for command image|from_path"},
      {"resources|close", resource, R"({"rid": 12})", "12"},
      {"resources|close", resource, R"({"rid": -1})",
       "error: invalid argument `rid` for command resources|close: expected a number"},
      {"image|new", image, R"({"width": 1, "height": 2, "rgba": [1,2,3,4,5,6,7,8]})", "1x2:8"},
      {"image|new", image, R"({"width": 0, "height": 0, "rgba": []})", "0x0:0"},
      {"image|new", image, R"({"width": 1, "height": 1, "rgba": [1,2,3]})",
       "error: image data does not match its size"},
      {"image|new", image, R"({"width": 1, "height": 1, "rgba": [1,2,3,256]})",
       "error: invalid argument `rgba`: expected bytes"},
      {"image|new", image, R"({"width": 1, "height": 1, "rgba": "abcd"})",
       "error: invalid argument `rgba`: expected bytes"},
      // 2^31 × 2^31 pixels of four bytes wrap to 0 in 64 bits: no data must not pass for them.
      {"image|new", image, R"({"width": 2147483648, "height": 2147483648, "rgba": []})",
       "error: image data does not match its size"},
      {"image|new", image, R"({"width": 4294967295, "height": 4294967295, "rgba": [1,2,3,4]})",
       "error: image data does not match its size"},
  };
  check(cases, std::size(cases));

  // A raw body carries the bytes instead of the JSON argument.
  Invocation in = invocation("image|new", Json{{"width", 1u}, {"height", 1u}});
  // There is no `rgba` among the arguments, so the bytes can come only from the body. Four bytes
  // fit the 1 × 1 size, so the size check accepts them.
  in.body = std::make_shared<const Bytes>(Bytes{9, 8, 7, 6});
  EXPECT_EQ(newImageRequest(in).rgba, (Bytes{9, 8, 7, 6}));
}

// Message and confirm share one decoder, and open and save share another. Message options sit
// directly in the arguments, while the chooser's are nested under `options`, which may be left out
// altogether.
TEST(CommandRequests, DialogCommands) {
  // The default button labels are passed in by the caller and replaced only when the page sends
  // its own. The kind is printed as its enum number: 0 when it is omitted or unknown, 1 for
  // "warning", 2 for "error". An unknown kind is thus tolerated, unlike an unknown theme.
  const Decode message = [](const Invocation& in) {
    auto r = plugins::messageRequest(in, "Ok", "Cancel");
    return r.message + "|" + r.title + "|" + std::to_string(static_cast<int>(r.kind)) + "|" + r.okLabel +
           "|" + r.cancelLabel + (r.defaultCancel ? "|cancel first" : "");
  };
  // The second argument tells the decoder whether this is a save dialog, which makes it ignore
  // `multiple`. It is derived from the command name, so a row picks the mode by its command.
  const Decode chooser = [](const Invocation& in) {
    auto r = plugins::chooserRequest(in, in.command == "dialog|save");
    std::string out = std::string(r.directory ? "dir" : "file") + (r.multiple ? "+many" : "") + "|" +
                      r.title + "|" + r.defaultPath;
    // Each filter adds "|name:extensions" in the order given, so a change in filter order would
    // show as a mismatch.
    for (const auto& f : r.filters) out += "|" + f.name + ":" + text(f.extensions);
    return out;
  };
  // Errors name the innermost argument at fault: a bad extension list is reported as `extensions`,
  // not as `filters` or `options`. A filter with no `extensions` is accepted with an empty list,
  // but a bare string in that place is refused instead of being taken as a list of one.
  const Case cases[] = {
      {"dialog|message", message, R"({"message": "Hi"})", "Hi||0|Ok|Cancel"},
      {"dialog|message", message,
       R"({"message": "Hi", "title": "T", "kind": "error", "okButtonLabel": "Go", "cancelButtonLabel": "Stop"})",
       "Hi|T|2|Go|Stop"},
      {"dialog|message", message, R"({"message": "Hi", "kind": "warning"})", "Hi||1|Ok|Cancel"},
      {"dialog|confirm", message, R"({"message": "Drop?", "defaultCancel": true})",
       "Drop?||0|Ok|Cancel|cancel first"},
      {"dialog|confirm", message, R"({"message": "Drop?", "defaultCancel": "yes"})",
       "error: invalid argument `defaultCancel` for command dialog|confirm: expected true or false"},
      {"dialog|message", message, R"({"message": "Hi", "kind": "other"})", "Hi||0|Ok|Cancel"},
      {"dialog|message", message, R"({})",
       "error: missing required argument `message` for command dialog|message"},
      {"dialog|message", message, R"({"message": "Hi", "title": 5})",
       "error: invalid argument `title` for command dialog|message: expected a string"},
      {"dialog|open", chooser, R"({})", "file||"},
      {"dialog|open", chooser, R"({"options": {"multiple": true, "title": "Pick", "defaultPath": "/tmp"}})",
       "file+many|Pick|/tmp"},
      {"dialog|open", chooser, R"({"options": {"directory": true}})", "dir||"},
      // A save dialog never picks several files.
      {"dialog|save", chooser, R"({"options": {"multiple": true}})", "file||"},
      {"dialog|open", chooser,
       R"({"options": {"filters": [{"name": "Images", "extensions": ["png", "jpg"]}, {"name": "All"}]}})",
       "file|||Images:png,jpg|All:"},
      {"dialog|open", chooser, R"({"options": {"filters": [{"name": "Bad", "extensions": "png"}]}})",
       "error: invalid argument `extensions` for command dialog|open: expected a list of strings"},
      {"dialog|open", chooser, R"({"options": {"filters": ["png"]}})",
       "error: invalid argument `filters` for command dialog|open: expected a list of filters"},
      {"dialog|open", chooser, R"({"options": {"filters": {"name": "x"}}})",
       "error: invalid argument `filters` for command dialog|open: expected a list of filters"},
      {"dialog|open", chooser, R"({"options": {"multiple": "yes"}})",
       "error: invalid argument `multiple` for command dialog|open: expected true or false"},
      {"dialog|open", chooser, R"({"options": 3})",
       "error: invalid argument `options` for command dialog|open: expected an object"},
  };
  check(cases, std::size(cases));
}

// Small requests with one value each. The rows dwell on numbers that a narrowing conversion would
// change silently, and on arguments that are refused outright.
TEST(CommandRequests, ProcessOpenerShellAndClipboardCommands) {
  const Decode exit = [](const Invocation& in) { return std::to_string(plugins::exitRequest(in).code); };
  // The argument name is a parameter: the opener command reads `url` and the shell command reads
  // `path`, and both land in `address`. The missing-argument error quotes the name that was asked
  // for.
  const Decode openUrl = [](const Invocation& in) { return plugins::openRequest(in, "url").address; };
  const Decode openPath = [](const Invocation& in) { return plugins::openRequest(in, "path").address; };
  const Decode clipText = [](const Invocation& in) { return plugins::clipboardTextRequest(in).text; };
  // The image is named by the id of a stored resource. Inline pixel data, such as an object with
  // `rgba`, is refused.
  const Decode clipImage = [](const Invocation& in) {
    return std::to_string(plugins::clipboardImageRequest(in).rid);
  };
  // An omitted exit code means 0 and negative codes are kept. 4294967296 would wrap to 0 in 32
  // bits and turn a failure code into success, so it is an error, as is the fraction 1.5. A null
  // `with` counts as absent, while any program name is refused. Empty clipboard text is a valid
  // value, distinct from a missing one.
  const Case cases[] = {
      {"process|exit", exit, R"({})", "0"},
      {"process|exit", exit, R"({"code": 3})", "3"},
      {"process|exit", exit, R"({"code": -1})", "-1"},
      {"process|exit", exit, R"({"code": 4294967296})",
       "error: invalid argument `code` for command process|exit: expected a whole number"},
      {"process|exit", exit, R"({"code": 1.5})",
       "error: invalid argument `code` for command process|exit: expected a whole number"},
      {"opener|open_url", openUrl, R"({"url": "https://x.test/"})", "https://x.test/"},
      {"opener|open_url", openUrl, R"({"url": "https://x.test/", "with": null})", "https://x.test/"},
      {"opener|open_url", openUrl, R"({"url": "https://x.test/", "with": "firefox"})",
       "error: opening with a named program is not allowed"},
      {"opener|open_url", openUrl, R"({})",
       "error: missing required argument `url` for command opener|open_url"},
      {"shell|open", openPath, R"({"path": "mailto:a@b"})", "mailto:a@b"},
      {"clipboard-manager|write_text", clipText, R"({"text": ""})", ""},
      {"clipboard-manager|write_text", clipText, R"({"text": ["a"]})",
       "error: invalid argument `text` for command clipboard-manager|write_text: expected a string"},
      {"clipboard-manager|write_image", clipImage, R"({"image": 5})", "5"},
      // 2^32 + 5 must not wrap to resource 5.
      {"clipboard-manager|write_image", clipImage, R"({"image": 4294967301})",
       "error: invalid argument `image`: expected an image resource id"},
      {"clipboard-manager|write_image", clipImage, R"({"image": {"rgba": []}})",
       "error: invalid argument `image`: expected an image resource id"},
  };
  check(cases, std::size(cases));
}
