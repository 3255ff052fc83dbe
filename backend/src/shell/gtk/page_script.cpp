// window.tarnwell, injected before any page script runs.
//
// invoke(cmd, args) posts {cmd, args: JSON text} (or {cmd, bytes} for a byte buffer)
// to the native handler, whose reply is one string: the JSON envelope
// {"ok":true,"value":…} or {"ok":false,"error":"…"}. The promise resolves with the
// value or rejects with the error string itself, never an Error object.
// listen(name, handler) keeps handlers per event name; the native side calls the
// delivery function with the name and the payload's JSON text. Globals the page
// might replace are captured first, and the object is frozen.
#include "shell/gtk/page_script.h"

namespace tarnwell::shell::gtk {

std::string_view page_script() {
    return R"JS((() => {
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

  async function invoke(cmd, args) {
    const message = { cmd: String(cmd) };
    if (args instanceof ArrayBuffer) {
      message.bytes = new Uint8Array(args);
    } else if (isView(args)) {
      message.bytes = new Uint8Array(args.buffer, args.byteOffset, args.byteLength);
    } else {
      const text = stringify(args === undefined ? {} : args);
      message.args = text === undefined ? "null" : text;
    }
    let envelope;
    try {
      envelope = parse(await post(message));
    } catch (error) {
      throw String((error && error.message) || error);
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
    }),
    openUrl: (url) => invoke("plugin:opener|open_url", { url: String(url) }),
  });
  Object.defineProperty(window, "tarnwell", { value: api, enumerable: true });
  Object.defineProperty(window, "__tarnwellDeliverEvent", { value: deliver });
})();
)JS";
}

}  // namespace tarnwell::shell::gtk
