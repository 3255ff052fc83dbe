// The command bridge as the page meets it: byte buffers arrive as bytes (and are
// refused above the size limit without stalling the page), names and argument
// texts are read to their full length, a NUL included, and arguments that
// cannot be sent reject with a plain string.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { startApp } from "../lib/harness.js";

const MiB = 1024 * 1024;
const LIMIT = 16 * MiB;
const bytesText = (cmd, key) =>
  `invalid args \`${key}\` for command \`${cmd}\`: command ${cmd} expected a value for key ${key} but the IPC call used a bytes payload`;
const tooLarge = (size) => `Byte payload too large: ${size} bytes (the limit is ${LIMIT} bytes)`;

describe("the command bridge", () => {
  let app;
  before(async () => {
    app = await startApp();
  });
  after(async () => {
    await app?.close();
  });

  // Posts a message straight to the native handler, bypassing window.tarnwell, and
  // gives back the envelope it answers with. `make` is a function body building it;
  // the page's script posts "j" + arguments' JSON (or "b" + base64) + "\n" + name.
  async function post(make) {
    const text = await app.inPage(
      `const done = arguments[arguments.length - 1];
       const message = (() => { ${make} })();
       window.webkit.messageHandlers.tarnwell.postMessage(message).then(done, (e) => done("rejected: " + e));`,
    );
    return JSON.parse(text);
  }

  test("every kind of byte buffer reaches the command as a bytes payload", async () => {
    const kinds = {
      Uint8Array: "new Uint8Array([1, 2, 3, 4])",
      ArrayBuffer: "new Uint8Array([1, 2, 3, 4]).buffer",
      "DataView over part of a buffer": "new DataView(new ArrayBuffer(16), 3, 5)",
      Float64Array: "new Float64Array([1.5, -2])",
      "empty Uint8Array": "new Uint8Array(0)",
    };
    for (const [kind, make] of Object.entries(kinds)) {
      const error = await app.inPage(
        `const done = arguments[0]; window.tarnwell.invoke("get_preset", ${make}).then(() => done("resolved"), done);`,
      );
      assert.equal(error, bytesText("get_preset", "id"), kind);
    }
  });

  test("byte payloads up to the limit make the round trip as bytes; one byte more is refused", async (t) => {
    for (const size of [1024, MiB, 4 * MiB, LIMIT]) {
      const { error, ms } = await app.inPage(
        `const [size, done] = arguments;
         const bytes = new Uint8Array(size);
         for (let i = 0; i < size; i += 4096) bytes[i] = i & 255;
         const start = performance.now();
         window.tarnwell.invoke("get_preset", bytes).then(() => done({ error: "resolved" }),
           (error) => done({ error, ms: performance.now() - start }));`,
        size,
      );
      assert.equal(error, bytesText("get_preset", "id"), `${size} bytes`);
      // How long it took depends on the machine's load: a figure to read, not a bound.
      t.diagnostic(`${size} bytes: ${ms.toFixed(0)} ms round trip`);
    }

    const refused = await app.inPage(
      `const [size, done] = arguments;
       const start = performance.now();
       window.tarnwell.invoke("get_preset", new Uint8Array(size)).then(() => done({ error: "resolved" }),
         (error) => done({ error, ms: performance.now() - start }));`,
      LIMIT + 1,
    );
    assert.equal(refused.error, tooLarge(LIMIT + 1));
    assert.ok(refused.ms < 1000, `refusing took ${refused.ms} ms`);

    // The bridge refuses on its own what the page's script would not have sent.
    const base64OfLimitPlusOne = `return "b" + "A".repeat(${Math.ceil((LIMIT + 1) / 3) * 4 - 1}) + "=\\nget_preset";`;
    assert.deepEqual(await post(base64OfLimitPlusOne), { ok: false, error: tooLarge(LIMIT + 1) });
    assert.deepEqual(await post(`return "bnot base64!\\nget_preset";`), {
      ok: false,
      error: "Malformed invocation",
    });
    assert.equal((await app.invoke("get_workday_date", {})).ok, true, "the bridge still answers");
  });

  test("a NUL does not cut a command name or its arguments", async () => {
    const names = [
      ["get_workday_date\u0000junk", "not found"],
      ["plugin:window|is_always_on_top\u0000", "not allowed"],
    ];
    for (const [cmd, outcome] of names) {
      assert.deepEqual(await app.invoke(cmd, {}), { ok: false, error: `Command ${cmd} ${outcome}` }, JSON.stringify(cmd));
    }
    const cases = [
      // The same text without its tail is accepted: only the NUL makes the difference.
      [`{"value":true}`, { ok: true, value: null }],
      [`{"value":true}\u0000x`, { ok: false, error: "invalid args `value` for command `plugin:window|set_always_on_top`: expected a boolean" }],
    ];
    for (const [args, expected] of cases) {
      const make = `return ${JSON.stringify(`j${args}\nplugin:window|set_always_on_top`)};`;
      assert.deepEqual(await post(make), expected, JSON.stringify(args));
    }
    assert.deepEqual(await post(`return ${JSON.stringify('j{"id":"x"}\u0000\nget_preset')};`), {
      ok: false,
      error: "invalid args `id` for command `get_preset`: command get_preset missing required key id",
    });
  });

  test("a message not in the page script's form is no invocation", async () => {
    const messages = {
      "an object of name and arguments": `return { cmd: "get_workday_date", args: "{}" };`,
      "a name alone": `return "get_workday_date";`,
      "an unknown kind": `return "x{}\\nget_workday_date";`,
      "no line feed": `return "j{}";`,
      "a number": `return 7;`,
      "nothing": `return null;`,
    };
    for (const [what, make] of Object.entries(messages)) {
      assert.deepEqual(await post(make), { ok: false, error: "Malformed invocation" }, what);
    }
    assert.equal((await post(`return "j{}\\nget_workday_date";`)).ok, true, "the same name in the form is answered");
  });

  test("arguments that cannot be sent reject with a plain string", async () => {
    const outcomes = await app.inPage(`const done = arguments[0];
      const cyclic = {}; cyclic.self = cyclic;
      const attempt = (args) => window.tarnwell.invoke("get_preset", args).then(
        () => ({ resolved: true }), (e) => ({ type: typeof e, text: String(e) }));
      Promise.all([attempt({ id: 1n }), attempt(cyclic), attempt({ id: { toJSON() { throw new RangeError("no"); } } })])
        .then(done);`);
    assert.equal(outcomes.length, 3);
    for (const outcome of outcomes) {
      assert.equal(outcome.type, "string", JSON.stringify(outcome));
      assert.ok(outcome.text.length > 0 && !outcome.text.startsWith("[object"), outcome.text);
    }
    assert.match(outcomes[0].text, /BigInt/);
    assert.match(outcomes[1].text, /cyclic/i);
    assert.equal(outcomes[2].text, "no");
  });
});
