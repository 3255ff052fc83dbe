// window.tarnwell, injected before any page script runs.
//
// invoke(cmd, args) posts one text to the native handler (shell/message_text.h):
// "j" and the arguments' JSON text, or "b" and the base64 text of an ArrayBuffer,
// typed array or DataView (up to the shell's payload limit), then a line feed and
// the command's name. The reply is one string too: the JSON envelope
// {"ok":true,"value":…} or {"ok":false,"error":"…"}. The promise resolves with the
// value or rejects with the error string itself, never an Error object, also when
// the arguments cannot be sent (a BigInt, a cycle, a buffer over the limit).
// listen(name, handler) keeps handlers per event name; the native side calls the
// delivery function with the name and the payload's JSON text. Globals the page
// might replace are captured first, and the object is frozen.
#include "shell/gtk/page_script.h"

#include <string>

#include "shell/payload.h"

namespace tarnwell::shell::gtk {
namespace {

constexpr std::string_view kLimitPlaceholder = "@MAX_PAYLOAD_BYTES@";

constexpr std::string_view kScript = R"JS((() => {
  "use strict";
  if (window.tarnwell) return;
  const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tarnwell;
  if (!channel) return;
  const post = channel.postMessage.bind(channel);
  const parse = JSON.parse;
  const stringify = JSON.stringify;
  const isView = ArrayBuffer.isView;
  const freeze = Object.freeze;
  const report = console.error.bind(console);
  const toBase64 = Uint8Array.prototype.toBase64;
  const fromCharCode = String.fromCharCode;
  const btoa = window.btoa.bind(window);
  const MAX_PAYLOAD_BYTES = @MAX_PAYLOAD_BYTES@;
  const asText = (error) => String((error && error.message) || error);

  function base64(bytes) {
    if (toBase64) return toBase64.call(bytes);
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary);
  }

  // A byte buffer travels as base64: a typed array does not survive the message
  // on every WebKit. A buffer over the limit is refused before it is copied.
  function message(cmd, args) {
    const name = String(cmd);
    let payload;
    if (args instanceof ArrayBuffer || isView(args)) {
      const bytes = isView(args) ? new Uint8Array(args.buffer, args.byteOffset, args.byteLength) : new Uint8Array(args);
      if (bytes.length > MAX_PAYLOAD_BYTES) {
        throw "Byte payload too large: " + bytes.length + " bytes (the limit is " + MAX_PAYLOAD_BYTES + " bytes)";
      }
      payload = "b" + base64(bytes);
    } else {
      const text = stringify(args === undefined ? {} : args);
      payload = "j" + (text === undefined ? "null" : text);
    }
    return payload + "\n" + name;
  }

  async function invoke(cmd, args) {
    let envelope;
    try {
      envelope = parse(await post(message(cmd, args)));
    } catch (error) {
      throw asText(error);
    }
    if (envelope.ok) return envelope.value;
    throw envelope.error;
  }

  const listeners = new Map();
  let nextListenerId = 1;

  function listen(name, handler) {
    if (typeof handler !== "function") return Promise.reject("listen needs a handler function");
    const event = String(name);
    const id = nextListenerId++;
    if (!listeners.has(event)) listeners.set(event, new Map());
    listeners.get(event).set(id, handler);
    const unlisten = () => {
      const handlers = listeners.get(event);
      if (handlers) handlers.delete(id);
    };
    return Promise.resolve(unlisten);
  }

  function deliver(name, payloadText) {
    const handlers = listeners.get(name);
    if (!handlers || handlers.size === 0) return;
    let payload;
    try {
      payload = parse(payloadText);
    } catch (error) {
      report("[tarnwell] event " + name + " carried invalid JSON", error);
      return;
    }
    for (const handler of [...handlers.values()]) {
      try {
        handler({ event: name, payload });
      } catch (error) {
        report("[tarnwell] listener of " + name + " failed", error);
      }
    }
  }

  const api = freeze({
    invoke,
    listen,
    window: freeze({
      setAlwaysOnTop: (onTop) => invoke("plugin:window|set_always_on_top", { value: !!onTop }),
      isAlwaysOnTop: () => invoke("plugin:window|is_always_on_top", {}),
      setMarks: (marks, viewport) => invoke("plugin:window|set_marks", { marks, viewport }),
    }),
    openUrl: (url) => invoke("plugin:opener|open_url", { url: String(url) }),
  });
  Object.defineProperty(window, "tarnwell", { value: api, enumerable: true });
  Object.defineProperty(window, "__tarnwellDeliverEvent", { value: deliver });
})();
)JS";

}  // namespace

std::string_view page_script() {
    static const std::string script = [] {
        std::string text(kScript);
        text.replace(text.find(kLimitPlaceholder), kLimitPlaceholder.size(), std::to_string(kMaxPayloadBytes));
        return text;
    }();
    return script;
}

}  // namespace tarnwell::shell::gtk
