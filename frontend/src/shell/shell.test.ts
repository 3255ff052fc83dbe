import { afterEach, describe, expect, it, vi } from "vitest";
import { currentWindow, invoke, listen, MARKS_MISSING, openUrl, SHELL_MISSING, type Mark, type Viewport } from "./index";

const viewport: Viewport = { width: 320, height: 80 };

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
        call: () => currentWindow.setMarks([], viewport),
        rejection: "invalid args `marks` for command `set_marks`",
      },
      { bridge: {}, call: () => currentWindow.setMarks([], viewport), rejection: MARKS_MISSING },
      { call: () => currentWindow.setMarks([], viewport), rejection: SHELL_MISSING },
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
    await expect(currentWindow.setMarks(marks, viewport)).resolves.toBeUndefined();
    expect(setMarks).toHaveBeenCalledWith(marks, viewport);
  });
});
