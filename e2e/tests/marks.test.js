// The marks the shell draws over the page, as the window shows them: read back
// from the X server's copy of the window, over a plain area the test lays over
// the page, with a button under one mark that a real click must still reach and
// a box that a fade mark shows from pictures of the page.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { startApp } from "../lib/harness.js";
import { decodePng, pixelAt } from "../lib/png.js";
import { geometry, sleep, windowOf, xdotool } from "../lib/x11.js";

const PLAIN = [16, 32, 48];
const BUTTON = [200, 200, 200];
const TWINKLE = { x: 40, y: 40, size: 12, color: "#FF4080", motion: "twinkle", period: 2, delay: 0 };
const PULSE = { x: 100, y: 40, size: 12, color: "#40ff80", motion: "pulse", period: 1.5, delay: -0.25 };
const OVER_BUTTON = { x: 250, y: 40, size: 8, color: "#ff4080", motion: "twinkle", period: 2, delay: 0.5 };
const BOX = [240, 200, 40];
const BOX_RECT = { x: 40, y: 90, width: 60, height: 30 };
const FADE = { kind: "fade", ...BOX_RECT, under: "box:under", over: "box:over", motion: "pulse", period: 1, delay: 0 };
const BOX_CENTRE = { x: BOX_RECT.x + BOX_RECT.width / 2, y: BOX_RECT.y + BOX_RECT.height / 2 };
// Half see-through, where the window itself is clear.
const GLASS = [240, 200, 40, 0.5];
const GLASS_RECT = { x: 150, y: 100, width: 40, height: 20 };
const GLASS_CENTRE = { x: GLASS_RECT.x + GLASS_RECT.width / 2, y: GLASS_RECT.y + GLASS_RECT.height / 2 };

const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));

// How far `pixel` is along the way from `under` to `colour`, if it lies on that
// way (within rounding), else null: the mark's colour drawn at some opacity.
function opacityOver(pixel, colour, under) {
  const spans = colour.map((c, i) => c - under[i]);
  const widest = spans.reduce((w, s, i) => (Math.abs(s) > Math.abs(spans[w]) ? i : w), 0);
  const opacity = (pixel[widest] - under[widest]) / spans[widest];
  const onTheWay = colour.every((c, i) => Math.abs(under[i] + spans[i] * opacity - pixel[i]) <= 3);
  return onTheWay && pixel[3] === 255 ? opacity : null;
}

describe("marks drawn by the shell", () => {
  let app;

  // A still page (as the page is at rest once the shell draws its marks): a plain
  // area over all of it, and a button that counts its clicks. The page's own HUD
  // hands the shell its marks too; once the area covers them it sends an empty
  // set, which must have gone before a test sets its own.
  const layPlainArea = async () => {
    await coverPage();
    await sleep(400);
  };
  const coverPage = () =>
    app.inPage(
      `const [plain, button, done] = arguments;
       const still = document.createElement("style");
       still.textContent = "*, *::before, *::after { animation: none !important; transition: none !important; }";
       document.head.append(still);
       const area = document.createElement("div");
       area.id = "plain-area";
       area.style.cssText = "position:fixed;inset:0;z-index:2147483647;background:rgb(" + plain + ")";
       const target = document.createElement("button");
       target.style.cssText = "position:absolute;left:200px;top:20px;width:100px;height:40px;border:0;" +
         "background:rgb(" + button + ")";
       window.__clicks = 0;
       target.addEventListener("click", () => window.__clicks++);
       area.append(target);
       document.body.append(area);
       requestAnimationFrame(() => requestAnimationFrame(() => done()));`,
      PLAIN.join(","),
      BUTTON.join(","),
    );

  before(async () => {
    app = await startApp();
    await layPlainArea();
  });
  after(async () => {
    await app?.close();
  });

  const setMarks = (marks) =>
    app.inPage(
      `const [marks, done] = arguments;
       window.tarnwell.window.setMarks(marks).then((value) => done({ ok: true, value }), (error) => done({ ok: false, error }));`,
      marks,
    );

  const snapshot = async () => {
    const reply = await app.invoke("plugin:automation|window_snapshot", {});
    assert.equal(reply.ok, true, reply.error);
    return decodePng(Buffer.from(reply.value, "base64"));
  };

  // A snapshot once `check` accepts one (the page and the shell paint on their own time).
  const snapshotWhen = async (check) => {
    let last;
    for (let i = 0; i < 40; i++) {
      last = await snapshot();
      if (check(last)) return last;
      await sleep(50);
    }
    return last;
  };

  const at = (picture, mark) => pixelAt(picture, mark.x, mark.y);

  // Pictures `rect` of the page as `name`, with the element `id` shown or hidden
  // first (left as it is for null): { ok, value } or { ok: false, error }.
  const capture = (name, rect, shown = null, id = "fade-box") =>
    app.inPage(
      `const [name, rect, shown, id, done] = arguments;
       if (shown !== null) document.getElementById(id).style.opacity = shown ? "1" : "0";
       window.tarnwell.window.capturePicture(name, rect).then((value) => done({ ok: true, value }), (error) => done({ ok: false, error }));`,
      name,
      rect,
      shown,
      id,
    );

  // A box of its own colour in the plain area, shown or hidden, once painted.
  const showBox = (shown) =>
    app.inPage(
      `const [colour, rect, shown, done] = arguments;
       let box = document.getElementById("fade-box");
       if (!box) {
         box = document.createElement("div");
         box.id = "fade-box";
         box.style.cssText = "position:absolute;left:" + rect.x + "px;top:" + rect.y + "px;width:" + rect.width +
           "px;height:" + rect.height + "px;background:rgb(" + colour + ")";
         document.getElementById("plain-area").append(box);
       }
       box.style.opacity = shown ? "1" : "0";
       requestAnimationFrame(() => requestAnimationFrame(() => done()));`,
      BOX.join(","),
      BOX_RECT,
      shown,
    );

  // The pixels of `rect` that are not the plain area.
  const notPlainIn = (picture, rect) => {
    const out = [];
    for (let y = rect.y; y < rect.y + rect.height; y++) {
      for (let x = rect.x; x < rect.x + rect.width; x++) {
        const p = pixelAt(picture, x, y);
        if (p.join() !== [...PLAIN, 255].join()) out.push(`${x},${y}: ${p}`);
      }
    }
    return out;
  };

  // The pixels of the square a mark can touch, its anti-aliased edge and one more
  // pixel around it included.
  const around = (picture, mark) => {
    const reach = Math.ceil((mark.size * 1.5) / 2) + 2;
    const out = [];
    for (let y = mark.y - reach; y <= mark.y + reach; y++) {
      for (let x = mark.x - reach; x <= mark.x + reach; x++) out.push(pixelAt(picture, x, y));
    }
    return out;
  };

  test("marks show in the window's pixels, the twinkle moves, and an empty list clears them", async () => {
    const bare = await snapshotWhen((p) => at(p, TWINKLE).join() === [...PLAIN, 255].join());
    assert.deepEqual(at(bare, TWINKLE), [...PLAIN, 255], "the plain area is painted");
    const window = await geometry(await windowOf(await app.pid()));
    assert.deepEqual([bare.width, bare.height], [window.width, window.height], "the whole window");
    // Marks far from the middle row, where a repaint of the page can go astray.
    assert.ok(window.height >= 4 * TWINKLE.y, `a tall window: ${window.height}`);

    assert.deepEqual(await setMarks([TWINKLE, PULSE]), { ok: true, value: null });
    const first = await snapshotWhen((p) => at(p, TWINKLE).join() !== [...PLAIN, 255].join());
    const twinkle = opacityOver(at(first, TWINKLE), rgb(TWINKLE.color), PLAIN);
    const pulse = opacityOver(at(first, PULSE), rgb(PULSE.color), PLAIN);
    assert.ok(twinkle >= 0.25 && twinkle <= 1.02, `twinkle ${at(first, TWINKLE)} is its colour at ${twinkle}`);
    assert.ok(pulse >= 0.45 && pulse <= 1.02, `pulse ${at(first, PULSE)} is its colour at ${pulse}`);
    assert.deepEqual(pixelAt(first, 70, 40), [...PLAIN, 255], "between the marks the page shows");
    for (const mark of [TWINKLE, PULSE]) {
      const notPage = around(first, mark).filter((p) => opacityOver(p, rgb(mark.color), PLAIN) === null);
      assert.deepEqual(notPage, [], `around ${mark.motion} only the page and the mark show`);
    }

    // Two looks at the same moment of a period on either side of its middle look
    // alike; of three looks a quarter second apart, two differ.
    const looks = [at(first, TWINKLE).join()];
    for (let i = 0; i < 2 && looks.every((l) => l === looks[0]); i++) {
      await sleep(250);
      looks.push(at(await snapshot(), TWINKLE).join());
    }
    assert.ok(new Set(looks).size > 1, `the twinkle changes: ${looks.join(" / ")}`);

    assert.deepEqual(await setMarks([]), { ok: true, value: null });
    const cleared = await snapshotWhen((p) => at(p, TWINKLE).join() === [...PLAIN, 255].join());
    const leftOver = [TWINKLE, PULSE].flatMap((mark) => around(cleared, mark)).filter((p) => p.join() !== [...PLAIN, 255].join());
    assert.deepEqual(leftOver, [], "the page shows where the marks were");
  });

  test("a list that does not read is refused with the reason and leaves the marks drawn", async () => {
    await setMarks([PULSE]);
    const prefix = "invalid args `marks` for command `plugin:window|set_marks`: ";
    const refused = [
      ["no list", "expected a list of marks"],
      [[{ ...PULSE, size: 65 }], "expected marks[0].size to be a number above 0 and at most 64"],
      [[PULSE, { ...PULSE, color: "red" }], 'expected marks[1].color to be a colour "#rrggbb"'],
      [[{ ...PULSE, motion: "spin" }], 'expected marks[0].motion to be "twinkle" or "pulse"'],
      [Array(65).fill(PULSE), "expected at most 64 marks"],
    ];
    for (const [marks, reason] of refused) {
      assert.deepEqual(await setMarks(marks), { ok: false, error: prefix + reason }, JSON.stringify(marks).slice(0, 80));
    }
    await sleep(200);
    const still = await snapshot();
    assert.notEqual(opacityOver(at(still, PULSE), rgb(PULSE.color), PLAIN), null, `pulse still drawn: ${at(still, PULSE)}`);
    await setMarks([]);
  });

  test("a click on a button under a mark reaches the button", async () => {
    await setMarks([OVER_BUTTON]);
    const drawn = await snapshotWhen((p) => at(p, OVER_BUTTON).join() !== [...BUTTON, 255].join());
    assert.notEqual(opacityOver(at(drawn, OVER_BUTTON), rgb(OVER_BUTTON.color), BUTTON), null, "the mark is over the button");

    // A real pointer through the X server, not the driver's events, which are handed
    // to the web view directly.
    const window = await geometry(await windowOf(await app.pid()));
    await xdotool("mousemove", window.x + OVER_BUTTON.x, window.y + OVER_BUTTON.y);
    await xdotool("click", 1);
    const clicks = await app.inPage(
      `const done = arguments[0];
       const wait = (n) => (window.__clicks > 0 || n === 0 ? done(window.__clicks) : setTimeout(() => wait(n - 1), 50));
       wait(40);`,
    );
    assert.equal(clicks, 1);
    await setMarks([]);
  });

  test("a fade mark shows the box between the pictures without and with it, and pulses", async () => {
    await showBox(true);
    assert.deepEqual(await capture(FADE.under, BOX_RECT, false), { ok: true, value: null });
    assert.deepEqual(await capture(FADE.over, BOX_RECT, true), { ok: true, value: null });
    // From here on the page shows no box: any of its colour is the shell's.
    await showBox(false);
    const bare = await snapshotWhen((p) => notPlainIn(p, BOX_RECT).length === 0);
    assert.deepEqual(notPlainIn(bare, BOX_RECT), [], "the page shows no box");

    assert.deepEqual(await setMarks([FADE]), { ok: true, value: null });
    const first = await snapshotWhen((p) => at(p, BOX_CENTRE).join() !== [...PLAIN, 255].join());
    // The whole rect fades as one, and nothing beyond it.
    const corners = [
      [BOX_RECT.x, BOX_RECT.y],
      [BOX_RECT.x + BOX_RECT.width - 1, BOX_RECT.y + BOX_RECT.height - 1],
    ].map(([x, y]) => pixelAt(first, x, y).join());
    assert.deepEqual(corners, [at(first, BOX_CENTRE).join(), at(first, BOX_CENTRE).join()], "the rect is one colour");
    const outside = { x: BOX_RECT.x - 2, y: BOX_RECT.y - 2, width: BOX_RECT.width + 4, height: 2 };
    assert.deepEqual(notPlainIn(first, outside), [], "above the rect the page shows");
    const mirror = { ...BOX_RECT, y: first.height - BOX_RECT.y - BOX_RECT.height };
    assert.deepEqual(notPlainIn(first, mirror), [], "the page shows in the rect's mirror image, repainted with it");

    // A 1 s pulse runs from full to half and back: its looks over a period lie
    // on the way from the plain area to the box, and some differ by a fifth.
    const opacities = [];
    for (let i = 0; i < 12; i++) {
      const pixel = at(i === 0 ? first : await snapshot(), BOX_CENTRE);
      const opacity = opacityOver(pixel, BOX, PLAIN);
      assert.ok(opacity !== null && opacity >= 0.45 && opacity <= 1.02, `${pixel} is the box at ${opacity}`);
      opacities.push(opacity);
      if (Math.max(...opacities) - Math.min(...opacities) >= 0.2) break;
      await sleep(90);
    }
    assert.ok(Math.max(...opacities) - Math.min(...opacities) >= 0.2, `the fade changes: ${opacities.join(" / ")}`);

    assert.deepEqual(await setMarks([]), { ok: true, value: null });
    const cleared = await snapshotWhen((p) => notPlainIn(p, BOX_RECT).length === 0);
    assert.deepEqual(notPlainIn(cleared, BOX_RECT), [], "the page shows again where the fade was");
  });

  test("a fade replaces the page's pixels in its rect, see-through ones too", async () => {
    // Only a half see-through pane over the clear window; the page keeps
    // showing it at full while the fade is drawn, as the page does.
    const clearWindow = (clear) =>
      app.inPage(
        `const [colour, rect, clear, done] = arguments;
         document.getElementById("clear-window")?.remove();
         if (clear) {
           const style = document.createElement("style");
           style.id = "clear-window";
           style.textContent = "html, body { background: transparent !important; } #root, #plain-area { visibility: hidden; }";
           document.head.append(style);
           const glass = document.createElement("div");
           glass.id = "glass";
           glass.style.cssText = "position:fixed;z-index:2147483647;left:" + rect.x + "px;top:" + rect.y + "px;width:" +
             rect.width + "px;height:" + rect.height + "px;background:rgba(" + colour + ")";
           document.body.append(glass);
         } else {
           document.getElementById("glass")?.remove();
         }
         requestAnimationFrame(() => requestAnimationFrame(() => done()));`,
        GLASS.join(","),
        GLASS_RECT,
        clear,
      );
    const isGlass = (p) => p.slice(0, 3).every((c, i) => Math.abs(c - GLASS[i]) <= 8);
    try {
      await clearWindow(true);
      assert.deepEqual(await capture("glass:under", GLASS_RECT, false, "glass"), { ok: true, value: null });
      assert.deepEqual(await capture("glass:over", GLASS_RECT, true, "glass"), { ok: true, value: null });
      // The window's pixels follow the page a frame or two later.
      const showsGlass = (p) => isGlass(p) && Math.abs(p[3] - 128) <= 2;
      const shown = at(await snapshotWhen((p) => showsGlass(at(p, GLASS_CENTRE))), GLASS_CENTRE);
      assert.ok(showsGlass(shown), `the page shows the pane: ${shown}`);

      const fade = { ...FADE, ...GLASS_RECT, under: "glass:under", over: "glass:over" };
      assert.deepEqual(await setMarks([fade]), { ok: true, value: null });
      // The pane at opacity 0.5 to 1 over a clear window: an alpha of 64 to 128,
      // not the page's pane with the fade laid over it.
      const alphas = [];
      for (let i = 0; i < 12 && !alphas.some((a) => a <= 110); i++) {
        const pixel = at(await snapshot(), GLASS_CENTRE);
        assert.ok(pixel[3] >= 60 && pixel[3] <= 131 && isGlass(pixel), `${pixel} is the pane at half to full`);
        alphas.push(pixel[3]);
        await sleep(90);
      }
      assert.ok(alphas.some((a) => a <= 110), `the fade shows the pane fainter than the page does: ${alphas.join(" / ")}`);
    } finally {
      await setMarks([]);
      await clearWindow(false);
    }
  });

  test("a fade without both pictures of its size draws nothing", async () => {
    // The page shows no box, and every picture there is shows it.
    await showBox(true);
    assert.deepEqual(await capture(FADE.over, BOX_RECT, true), { ok: true, value: null });
    await showBox(false);
    const wider = { ...BOX_RECT, width: BOX_RECT.width + 1 };
    const fades = [
      { ...FADE, under: FADE.over, over: "box:never-taken" },
      { ...FADE, under: "box:never-taken", over: FADE.over },
      { ...FADE, ...wider, under: FADE.over, over: FADE.over },
    ];
    for (const fade of fades) {
      assert.deepEqual(await setMarks([fade]), { ok: true, value: null });
      await sleep(250);
      assert.deepEqual(notPlainIn(await snapshot(), wider), [], JSON.stringify(fade));
    }
    await setMarks([]);
  });

  test("a picture's name and area that do not read are refused with the reason", async () => {
    const refusal = (key, wanted) => `invalid args \`${key}\` for command \`plugin:window|capture_picture\`: expected ${wanted}`;
    const name = "a name of 1 to 64 characters";
    const corner = "an integer from 0 to 32767";
    const side = "an integer from 1 to 256";
    const area = { x: 0, y: 0, width: 1, height: 1 };
    const refused = [
      [{ ...area }, refusal("name", name)],
      [{ ...area, name: "" }, refusal("name", name)],
      [{ ...area, name: "n".repeat(65) }, refusal("name", name)],
      [{ ...area, name: 7 }, refusal("name", name)],
      [{ ...area, name: "a", x: -1 }, refusal("x", corner)],
      [{ ...area, name: "a", y: 2.5 }, refusal("y", corner)],
      [{ ...area, name: "a", width: 0 }, refusal("width", side)],
      [{ ...area, name: "a", height: 257 }, refusal("height", side)],
      [{ ...area, name: "a", width: "8" }, refusal("width", side)],
    ];
    for (const [args, error] of refused) {
      assert.deepEqual(await app.invoke("plugin:window|capture_picture", args), { ok: false, error }, JSON.stringify(args));
    }
    assert.deepEqual(await capture("a", null), { ok: false, error: refusal("x", corner) }, "no rect at all");
  });

  test("a new page starts without the old page's marks and pictures", async () => {
    await showBox(true);
    assert.deepEqual(await capture(FADE.over, BOX_RECT, true), { ok: true, value: null });
    await setMarks([TWINKLE]);
    await app.driver.executeScript("location.reload()");
    await app.waitForPage();
    await layPlainArea();
    await sleep(300);
    const fresh = await snapshot();
    const left = around(fresh, TWINKLE).filter((p) => p.join() !== [...PLAIN, 255].join());
    assert.deepEqual(left, [], "only the plain area shows where the mark was");

    // The old page's picture of its box is gone with it.
    assert.deepEqual(await setMarks([{ ...FADE, under: FADE.over }]), { ok: true, value: null });
    await sleep(250);
    assert.deepEqual(notPlainIn(await snapshot(), BOX_RECT), [], "the fade has no pictures to show");
    await setMarks([]);

    // So the new page has room for 16 names, and no more; the page's own HUD
    // may hold up to four of them (two pulsing elements, two pictures each). A
    // name already kept can still be pictured again.
    const tiny = { x: 0, y: 0, width: 1, height: 1 };
    let kept = 0;
    for (let i = 1; i <= 17; i++) {
      const reply = await capture(`name ${i}`, tiny);
      if (!reply.ok) {
        assert.deepEqual(reply, { ok: false, error: "At most 16 pictures are kept" }, `name ${i}`);
        break;
      }
      kept = i;
    }
    assert.ok(kept >= 12 && kept <= 16, `${kept} names of the test's own were kept`);
    assert.deepEqual(await capture(`name ${kept}`, { ...tiny, x: 5 }), { ok: true, value: null }, "a kept name again");
  });
});
