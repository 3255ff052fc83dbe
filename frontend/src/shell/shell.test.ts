import { afterEach, describe, expect, it, vi } from "vitest";
import { currentWindow, invoke, listen, MARKS_MISSING, openUrl, PICTURES_MISSING, SHELL_MISSING, type Mark, type Rect } from "./index";

const rect: Rect = { x: 142, y: 6, width: 47, height: 31 };

function installBridge(overrides: Partial<TarnwellBridge>): void {
  window.tarnwell = {
    invoke: vi.fn(),
    listen: vi.fn(),
    window: { setAlwaysOnTop: vi.fn(), isAlwaysOnTop: vi.fn() },
    openUrl: vi.fn(),
    ...overrides,
  };
}

afterEach(() => {
  delete window.tarnwell;
});

describe("shell wrapper", () => {
  it("rejects with plain strings only", async () => {
    const cases: { bridge?: Partial<TarnwellBridge>; call: () => Promise<unknown>; rejection: string }[] = [
      {
        bridge: { invoke: () => Promise.reject("Command nope_nope not found") },
        call: () => invoke("nope_nope"),
        rejection: "Command nope_nope not found",
      },
      {
        bridge: { openUrl: () => Promise.reject(new Error("Not allowed")) },
        call: () => openUrl("file:///etc/passwd"),
        rejection: "Not allowed",
      },
      { call: () => invoke("get_user"), rejection: SHELL_MISSING },
      {
        bridge: {
          window: {
            setAlwaysOnTop: vi.fn(),
            isAlwaysOnTop: vi.fn(),
            setMarks: () => Promise.reject(new Error("invalid args `marks` for command `set_marks`")),
          },
        },
        call: () => currentWindow.setMarks([]),
        rejection: "invalid args `marks` for command `set_marks`",
      },
      { bridge: {}, call: () => currentWindow.setMarks([]), rejection: MARKS_MISSING },
      {
        bridge: {
          window: {
            setAlwaysOnTop: vi.fn(),
            isAlwaysOnTop: vi.fn(),
            capturePicture: () => Promise.reject(new Error("snapshot failed")),
          },
        },
        call: () => currentWindow.capturePicture("streak:under", rect),
        rejection: "snapshot failed",
      },
      { bridge: {}, call: () => currentWindow.capturePicture("streak:under", rect), rejection: PICTURES_MISSING },
      { call: () => currentWindow.setMarks([]), rejection: SHELL_MISSING },
    ];
    for (const c of cases) {
      if (c.bridge) installBridge(c.bridge);
      else delete window.tarnwell;
      await expect(c.call()).rejects.toBe(c.rejection);
    }
  });

  it("sends an empty arguments object when none is given and hands event payloads to the handler", async () => {
    const sent = vi.fn().mockResolvedValue(null);
    let deliver: ((e: TarnwellEvent) => void) | undefined;
    installBridge({
      invoke: sent,
      listen: (_name, handler) => {
        deliver = handler;
        return Promise.resolve(() => {});
      },
    });
    await invoke("get_user");
    expect(sent).toHaveBeenCalledWith("get_user", {});

    const seen: string[] = [];
    await listen<{ appName: string }>("telemetry:app-switch", (e) => seen.push(e.payload.appName));
    deliver?.({ event: "telemetry:app-switch", payload: { appName: "code" } });
    expect(seen).toEqual(["code"]);
  });

  it("draws marks only where the shell offers them, and hands them over unchanged", async () => {
    const setMarks = vi.fn().mockResolvedValue(null);
    const cases: { bridge?: Partial<TarnwellBridge>; draws: boolean }[] = [
      { draws: false },
      { bridge: {}, draws: false },
      { bridge: { window: { setAlwaysOnTop: vi.fn(), isAlwaysOnTop: vi.fn(), setMarks } }, draws: true },
    ];
    for (const c of cases) {
      if (c.bridge) installBridge(c.bridge);
      else delete window.tarnwell;
      expect(currentWindow.drawsMarks()).toBe(c.draws);
    }
    const marks: Mark[] = [{ x: 32, y: 20.5, size: 4, color: "#7dd3fc", motion: "twinkle", period: 2.2, delay: 0.15 }];
    await expect(currentWindow.setMarks(marks)).resolves.toBeUndefined();
    expect(setMarks).toHaveBeenCalledWith(marks);
  });

  it("hands a picture's name and rectangle to the shell unchanged", async () => {
    const capturePicture = vi.fn().mockResolvedValue(null);
    installBridge({ window: { setAlwaysOnTop: vi.fn(), isAlwaysOnTop: vi.fn(), capturePicture } });
    await expect(currentWindow.capturePicture("streak:over", rect)).resolves.toBeUndefined();
    expect(capturePicture).toHaveBeenCalledWith("streak:over", rect);
  });
});
