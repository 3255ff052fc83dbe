// The permission report as the front end reads it, and the hook's failure texts.
import { act, cleanup, renderHook, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { PermissionReport } from "../api/types";
import { installFakeBridge, removeFakeBridge, type FakeBridge, type Replies } from "../test/fakeBridge";
import { usePermissions } from "./usePermissions";

function report(platform: string, allGranted: boolean): PermissionReport {
  return {
    platform,
    allGranted,
    permissions: [
      {
        permission_type: "accessibility",
        status: allGranted ? "not_required" : "denied",
        required: !allGranted,
        description: "Not required",
      },
    ],
    instructions: null,
  };
}

let fake: FakeBridge;
let replies: Replies;
let logs: ReturnType<typeof vi.spyOn>;
let errors: ReturnType<typeof vi.spyOn>;

const commands = () => fake.invoke.mock.calls.map(([cmd]) => cmd);

beforeEach(() => {
  fake = installFakeBridge();
  replies = {};
  fake.answerFrom(replies);
  logs = vi.spyOn(console, "log").mockImplementation(() => {});
  errors = vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.restoreAllMocks();
});

async function mounted() {
  const hook = renderHook(() => usePermissions());
  expect(hook.result.current.isLoading).toBe(true);
  await waitFor(() => expect(hook.result.current.isLoading).toBe(false));
  return hook;
}

describe("the first check", () => {
  it.each([
    {
      name: "Linux under X11, nothing to grant",
      reply: () => Promise.resolve(report("linux-x11", true)),
      expected: { isGranted: true, platform: "linux-x11", platformName: "Linux (X11)", platformIcon: "🐧", needsSetup: false, error: null },
    },
    {
      name: "Windows, nothing to grant",
      reply: () => Promise.resolve(report("windows", true)),
      expected: { isGranted: true, platform: "windows", platformName: "Windows", platformIcon: "🪟", needsSetup: false, error: null },
    },
    {
      name: "macOS waiting for accessibility",
      reply: () => Promise.resolve(report("macos", false)),
      expected: { isGranted: false, platform: "macos", platformName: "macOS", platformIcon: "🍎", needsSetup: true, error: null },
    },
    {
      name: "a platform outside the tables shows its own text",
      reply: () => Promise.resolve(report("haiku", true)),
      expected: { isGranted: true, platform: "haiku", platformName: "haiku", platformIcon: "❓", needsSetup: false, error: null },
    },
    {
      name: "a name that only an object's prototype knows is still unknown",
      reply: () => Promise.resolve(report("constructor", false)),
      expected: { isGranted: false, platform: "constructor", platformName: "constructor", platformIcon: "❓", needsSetup: true, error: null },
    },
    {
      name: "a failed check, its text never shown",
      reply: () => Promise.reject("Database lock poisoned"),
      expected: { isGranted: false, platform: "unknown", platformName: "unknown", platformIcon: "❓", needsSetup: true, error: "Failed to check permissions" },
    },
  ])("$name", async ({ reply, expected }) => {
    replies.check_permissions = reply;
    const { result } = await mounted();
    const { isGranted, platform, platformName, platformIcon, needsSetup, error } = result.current;
    expect({ isGranted, platform, platformName, platformIcon, needsSetup, error }).toEqual(expected);
    expect(commands()).toEqual(["check_permissions"]);
  });

  it("logs the report it got, or the rejection", async () => {
    const linux = report("linux-x11", true);
    replies.check_permissions = () => Promise.resolve(linux);
    const { result } = await mounted();
    expect(logs).toHaveBeenCalledWith("[Permissions] State:", linux);
    expect(result.current.permissionState).toEqual(linux);

    replies.check_permissions = () => Promise.reject("no bridge");
    await act(() => result.current.checkPermissions());
    expect(errors).toHaveBeenCalledWith("[Permissions] Check failed:", "no bridge");
  });
});

describe("later checks", () => {
  it("a failed re-check keeps the report it had and clears the error on the next success", async () => {
    replies.check_permissions = () => Promise.resolve(report("macos", false));
    const { result } = await mounted();

    replies.check_permissions = () => Promise.reject("busy");
    await act(() => result.current.checkPermissions());
    expect(result.current).toMatchObject({ platformName: "macOS", isLoading: false, error: "Failed to check permissions" });

    replies.check_permissions = () => Promise.resolve(report("macos", true));
    await act(() => result.current.checkPermissions());
    expect(result.current).toMatchObject({ isGranted: true, error: null });
  });

  it("is loading for as long as a re-check takes", async () => {
    replies.check_permissions = () => Promise.resolve(report("macos", false));
    const { result } = await mounted();
    let answer!: (value: PermissionReport) => void;
    replies.check_permissions = () => new Promise((resolve) => (answer = resolve));
    let pending!: Promise<void>;
    act(() => void (pending = result.current.checkPermissions()));
    expect(result.current.isLoading).toBe(true);
    await act(async () => {
      answer(report("macos", true));
      await pending;
    });
    expect(result.current).toMatchObject({ isLoading: false, isGranted: true });
  });
});

describe("settings and requests", () => {
  it("opens the system settings, with a fixed text when that fails", async () => {
    replies.check_permissions = () => Promise.resolve(report("linux-x11", true));
    const { result } = await mounted();
    await act(() => result.current.openSettings());
    expect(commands()).toEqual(["check_permissions", "open_system_permissions"]);
    expect(result.current.error).toBeNull();

    replies.open_system_permissions = () => Promise.reject("Failed to open Settings: not found");
    await act(() => result.current.openSettings());
    expect(result.current.error).toBe("Failed to open settings");
    expect(errors).toHaveBeenCalledWith("[Permissions] Failed to open settings:", "Failed to open Settings: not found");
  });

  it("a request is followed by a fresh check; a refused one is not", async () => {
    replies.check_permissions = () => Promise.resolve(report("macos", false));
    const { result } = await mounted();
    replies.check_permissions = () => Promise.resolve(report("macos", true));
    await act(() => result.current.requestPermission("accessibility"));
    expect(fake.invoke.mock.calls.slice(1)).toEqual([
      ["request_permission", { permissionType: "accessibility" }],
      ["check_permissions", {}],
    ]);
    expect(result.current.isGranted).toBe(true);

    replies.request_permission = () => Promise.reject("not supported");
    await act(() => result.current.requestPermission("screen_recording"));
    expect(commands().slice(3)).toEqual(["request_permission"]);
    expect(result.current.error).toBe("Failed to request permission");
    expect(errors).toHaveBeenCalledWith("[Permissions] Request failed:", "not supported");
  });
});
