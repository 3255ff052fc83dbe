// The program's window as the X server sees it, and real pointer input through
// xdotool (XTest), for what WebDriver's synthesized events cannot show: the
// window's real size and a move the window manager carries out.
import { execFile } from "node:child_process";
import net from "node:net";
import { promisify } from "node:util";
import { virtualDisplay } from "./harness.js";

const run = promisify(execFile);

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function xdotool(...args) {
  const x = await virtualDisplay();
  const { stdout } = await run("xdotool", args.map(String), { env: { ...process.env, DISPLAY: x.name } });
  return stdout;
}

// The program's top-level window: the one of its process that is mapped.
export async function windowOf(pid, timeoutMs = 10000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const found = await xdotool("search", "--onlyvisible", "--pid", pid).catch(() => "");
    const ids = found.split("\n").filter(Boolean);
    if (ids.length > 0) return ids[0];
    if (Date.now() > deadline) throw new Error(`no window of process ${pid} after ${timeoutMs} ms`);
    await sleep(50);
  }
}

// Position of the window's top-left corner on the screen and its size, in pixels.
export async function geometry(windowId) {
  const text = await xdotool("getwindowgeometry", "--shell", windowId);
  const value = (key) => Number(text.match(new RegExp(`^${key}=(-?\\d+)$`, "m"))[1]);
  return { x: value("X"), y: value("Y"), width: value("WIDTH"), height: value("HEIGHT") };
}

// Reads `read` until `accept` takes its value; the X server applies sizes and moves
// on its own time. Returns the last value read either way, for the assertion.
export async function settle(read, accept, timeoutMs = 10000) {
  const deadline = Date.now() + timeoutMs;
  let last;
  for (;;) {
    last = await read();
    if (accept(last) || Date.now() > deadline) return last;
    await sleep(50);
  }
}

// The window's size once it has taken `want` (or the last one read, for the
// assertion), as { width, height }.
export async function settledSize(windowId, want) {
  const { width, height } = await settle(
    () => geometry(windowId),
    (g) => g.width === want.width && g.height === want.height,
  );
  return { width, height };
}

// The window's pixels as the X server holds them, read over the display's own
// socket (GetImage), as { width, height, channels: 3, pixels } in RGB: what the
// screen shows there, also while the program's page cannot answer.
export async function windowPixels(windowId) {
  for (let tries = 1; ; tries++) {
    try {
      return await readWindow(windowId);
    } catch (error) {
      // The window took another size between reading its size and its pixels.
      if (!error.badMatch || tries === 3) throw error;
    }
  }
}

async function readWindow(windowId) {
  const x = await virtualDisplay();
  const { width, height } = await geometry(windowId);
  // Connection setup (little-endian, protocol 11.0, no authorization: the
  // harness's Xvfb asks for none), then GetImage of the whole window as ZPixmap.
  const setup = Buffer.alloc(12);
  setup.write("l", 0);
  setup.writeUInt16LE(11, 2);
  const request = Buffer.alloc(20);
  request.writeUInt8(73, 0);
  request.writeUInt8(2, 1);
  request.writeUInt16LE(5, 2);
  request.writeUInt32LE(Number(windowId), 4);
  request.writeUInt16LE(width, 12);
  request.writeUInt16LE(height, 14);
  request.writeUInt32LE(0xffffffff, 16);
  const reply = await new Promise((resolve, reject) => {
    const socket = net.createConnection({ path: `/tmp/.X11-unix/X${x.name.slice(1)}` });
    const chunks = [];
    let received = 0;
    socket.on("connect", () => socket.write(Buffer.concat([setup, request])));
    socket.on("data", (chunk) => {
      chunks.push(chunk);
      received += chunk.length;
      const all = Buffer.concat(chunks, received);
      if (all.length < 8) return;
      if (all[0] !== 1) {
        socket.destroy();
        return reject(new Error("the X server refused the connection"));
      }
      const image = 8 + all.readUInt16LE(6) * 4;
      if (all.length < image + 32) return;
      if (all[image] !== 1) {
        socket.destroy();
        return reject(Object.assign(new Error(`GetImage failed with X error ${all[image + 1]}`), { badMatch: all[image + 1] === 8 }));
      }
      const end = image + 32 + all.readUInt32LE(image + 4) * 4;
      if (all.length < end) return;
      socket.destroy();
      resolve(all.subarray(image + 32, end));
    });
    socket.on("error", reject);
  });
  // 32 bits a pixel, blue first: a depth of 24 or 32 both come so from Xvfb.
  const pixels = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; i++) {
    pixels[i * 3] = reply[i * 4 + 2];
    pixels[i * 3 + 1] = reply[i * 4 + 1];
    pixels[i * 3 + 2] = reply[i * 4];
  }
  return { width, height, channels: 3, pixels };
}
