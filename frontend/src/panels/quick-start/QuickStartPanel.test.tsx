// Quick Start as the user drives it: keys, the start handed to the App, the
// failure box, the header following the mode, and one start per press.
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { QuickStartConfig } from "../../api/types";
import { removeFakeBridge } from "../../test/fakeBridge";
import { QuickStartPanel } from "./QuickStartPanel";
import { configFor, installQuickStartBridge, lastSessionArgs, quietConsole, type QuickStartBridge } from "./testBridge";

let bridge: QuickStartBridge;

beforeEach(() => {
  bridge = installQuickStartBridge();
  quietConsole();
});
afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.restoreAllMocks();
});

function open(onSessionStart: (config: QuickStartConfig) => void | Promise<void> = vi.fn()) {
  const onBack = vi.fn();
  const view = render(<QuickStartPanel onBack={onBack} onSessionStart={onSessionStart} />);
  return { ...view, onBack, onSessionStart };
}

const press = (key: string) => fireEvent.keyDown(window, { key });
const button = (name: string) => screen.getByRole("button", { name });
const startButton = () => screen.getByRole("button", { name: /Start Session|Starting\.\.\./ });
const pressed = (name: string) => button(name).getAttribute("aria-pressed");
const settle = () => act(async () => {});

describe("QuickStartPanel choices", () => {
  it("opens with no mode and 30 minutes each time, whatever was chosen before", () => {
    const first = open();
    press("3");
    fireEvent.click(button("90m"));
    expect(pressed("90m")).toBe("true");
    first.unmount();

    open();
    expect(screen.getByText("Select mode & duration")).toBeTruthy();
    expect(pressed("30m")).toBe("true");
    expect((screen.getByRole("slider") as HTMLInputElement).value).toBe("30");
    for (const mode of ["Zen", "Flow", "Legend"]) {
      expect(screen.getByRole("button", { name: new RegExp(mode) }).getAttribute("aria-pressed")).toBe("false");
    }
  });

  it.each([
    ["1", "Zen"],
    ["2", "Flow"],
    ["3", "Legend"],
  ])("key %s picks %s", (key, mode) => {
    open();
    press(key);
    const card = screen.getByRole("button", { name: new RegExp(mode) });
    expect(card.getAttribute("aria-pressed")).toBe("true");
    expect(within(card).getByText("✓")).toBeTruthy();
    expect(screen.getAllByText("✓")).toHaveLength(1);
    expect(screen.getByText(`Mode: ${mode}`)).toBeTruthy();
  });

  it.each([15, 25, 30, 45, 60, 90, 120])("the %im chip sets the duration", (minutes) => {
    open();
    fireEvent.click(button(`${minutes}m`));
    expect(pressed(`${minutes}m`)).toBe("true");
    expect(screen.getByText("minutes").previousElementSibling?.textContent).toBe(String(minutes));
  });

  it("the slider stays within 5..120 in steps of 5 and fills its share", () => {
    open();
    const slider = screen.getByRole("slider") as HTMLInputElement;
    expect(slider.min).toBe("5");
    expect(slider.max).toBe("120");
    expect(slider.step).toBe("5");
    expect(screen.getByText("5 min")).toBeTruthy();
    expect(screen.getByText("120 min")).toBeTruthy();
    fireEvent.change(slider, { target: { value: "65" } });
    expect(slider.value).toBe("65");
    // (65 - 5) / (120 - 5) of the track.
    expect(slider.style.background).toContain("52.17391304347826%");
    expect(screen.queryByRole("button", { pressed: true, name: /m$/ })).toBeNull();
  });

  it.each([
    [null, "Select mode & duration", "w-0", "text-emerald-400"],
    ["1", "Mode: Zen", "w-full", "text-emerald-400"],
    ["2", "Mode: Flow", "w-full", "text-sky-400"],
    ["3", "Mode: Legend", "w-full", "text-yellow-400"],
  ])("after key %s the subtitle reads %s", (key, subtitle, barWidth, labelColour) => {
    open();
    if (key) press(key);
    expect(screen.getByRole("heading", { level: 2 }).textContent).toBe(subtitle);
    expect(screen.getByTestId("card-bar").className).toContain(barWidth);
    expect(screen.getByText("QUICK START").className).toContain(labelColour);
  });
});

describe("QuickStartPanel start", () => {
  it("Enter before any mode does nothing; the Start button is disabled", async () => {
    const { onSessionStart } = open();
    expect((startButton() as HTMLButtonElement).disabled).toBe(true);
    press("Enter");
    await settle();
    expect(bridge.commands()).toEqual([]);
    expect(onSessionStart).not.toHaveBeenCalled();
  });

  it('"2" then Enter starts a Flow session of 30 minutes', async () => {
    const { onSessionStart } = open();
    press("2");
    press("Enter");
    await settle();
    expect(bridge.commands()).toEqual(["get_quick_start_config", "save_as_last_session"]);
    expect(bridge.argsOf("get_quick_start_config")).toEqual({ mode: "Flow", durationMinutes: 30 });
    expect(bridge.argsOf("save_as_last_session")).toEqual(lastSessionArgs("Flow", 30));
    expect(onSessionStart).toHaveBeenCalledExactlyOnceWith(configFor("Flow", 30));
  });

  it("while starting: the hourglass, and cards, chips, slider and Start disabled", async () => {
    const release = bridge.holdConfig();
    open();
    press("1");
    fireEvent.click(startButton());
    expect(startButton().textContent).toBe("⏳Starting...");
    const disabled = [
      startButton(),
      button("90m"),
      screen.getByRole("slider"),
      screen.getByRole("button", { name: /Legend/ }),
    ].map((element) => (element as HTMLButtonElement).disabled);
    expect(disabled).toEqual([true, true, true, true]);
    await act(async () => release());
    expect(startButton().textContent).toBe("Start Session");
  });

  it.each([
    ["Enter twice", () => [press("Enter"), press("Enter")]],
    ["a double click", () => [fireEvent.click(startButton()), fireEvent.click(startButton())]],
    ["Enter and a click", () => [press("Enter"), fireEvent.click(startButton())]],
  ])("%s starts once", async (_, twice) => {
    const { onSessionStart } = open();
    press("3");
    act(() => void twice());
    await settle();
    expect(bridge.commands()).toEqual(["get_quick_start_config", "save_as_last_session"]);
    expect(onSessionStart).toHaveBeenCalledTimes(1);
  });

  it("no second start while the App is still taking over the first", async () => {
    let finish = () => {};
    const onSessionStart = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    open(onSessionStart);
    press("1");
    press("Enter");
    await settle();
    fireEvent.click(startButton());
    press("Enter");
    await settle();
    expect(onSessionStart).toHaveBeenCalledTimes(1);
    await act(async () => finish());
    press("Enter");
    await settle();
    expect(onSessionStart).toHaveBeenCalledTimes(2);
  });

  it("a refused start shows the failure box, keeps the choices, and its × clears it", async () => {
    bridge.replies.save_as_last_session = () => Promise.reject("database is locked");
    const { onSessionStart } = open();
    press("2");
    fireEvent.click(button("45m"));
    fireEvent.click(startButton());
    await settle();
    const box = screen.getByRole("alert");
    expect(box.textContent).toContain("Failed to start session");
    expect(box.textContent).not.toContain("database is locked");
    expect(onSessionStart).not.toHaveBeenCalled();
    expect(screen.getByText("Mode: Flow")).toBeTruthy();
    expect(pressed("45m")).toBe("true");
    fireEvent.click(within(box).getByRole("button", { name: "Dismiss error" }));
    expect(screen.queryByRole("alert")).toBeNull();
  });
});

describe("QuickStartPanel way back", () => {
  it.each([
    ["the × button", () => fireEvent.click(button("Back"))],
    ["Escape", () => press("Escape")],
    [
      "Escape with the explanation box open",
      () => {
        fireEvent.click(button("Learn more"));
        expect(screen.getByRole("dialog", { name: "Smart Defaults" })).toBeTruthy();
        press("Escape");
      },
    ],
  ])("%s goes back", (_, go) => {
    const { onBack } = open();
    go();
    expect(onBack).toHaveBeenCalledTimes(1);
  });

  it("the explanation box closes with Got it", () => {
    open();
    fireEvent.click(button("Learn more"));
    const dialog = screen.getByRole("dialog", { name: "Smart Defaults" });
    expect(dialog.textContent).toContain("Apps we don't recognize will ask \"Is this for work?\" The system learns");
    expect(dialog.textContent).toContain('Want full control? Use "Create New" instead.');
    fireEvent.click(within(dialog).getByRole("button", { name: "Got it" }));
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("stops listening to keys once gone", () => {
    const { unmount, onBack } = open();
    unmount();
    press("Escape");
    press("1");
    expect(onBack).not.toHaveBeenCalled();
  });
});
