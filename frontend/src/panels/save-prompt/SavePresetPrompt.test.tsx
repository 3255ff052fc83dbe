import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { SavePresetConfiguration } from "./savePrompt";
import { SavePresetPrompt, type SavePresetPromptProps } from "./SavePresetPrompt";

afterEach(cleanup);

const CONFIG: SavePresetConfiguration = {
  mode: "Flow",
  durationMinutes: 45,
  whitelistedApps: ["code", "gnome-terminal", "slack", "firefox", "zoom"],
  whitelistedDomains: [],
  useDefaultBlocklist: true,
};

const TARGET = "\u{1F3AF}";
const ROCKET = "\u{1F680}";

function open(changes: Partial<SavePresetPromptProps> = {}) {
  const props: SavePresetPromptProps = {
    configuration: CONFIG,
    skippedMentalPrep: false,
    onSaveAndStart: vi.fn(),
    onJustStart: vi.fn(),
    onBack: vi.fn(),
    canSave: true,
    presetCount: 2,
    ...changes,
  };
  const view = render(<SavePresetPrompt {...props} />);
  return { ...view, props };
}

const field = () => screen.getByPlaceholderText("e.g., Deep Coding, Morning Focus") as HTMLInputElement;
const type = (value: string) => fireEvent.change(field(), { target: { value } });
const button = (name: string) => screen.getByRole("button", { name }) as HTMLButtonElement;
const saveButton = () => screen.getByRole("button", { name: /Save & Start|Saving\.\.\./ }) as HTMLButtonElement;
const alert = () => screen.queryByRole("alert")?.textContent ?? null;

describe("opening", () => {
  it("clears an earlier error once, focuses the name and starts on the target icon", () => {
    const onOpen = vi.fn();
    const { rerender, props } = open({ onOpen });
    expect(onOpen).toHaveBeenCalledTimes(1);
    rerender(<SavePresetPrompt {...props} onOpen={onOpen} isSaving />);
    expect(onOpen).toHaveBeenCalledTimes(1);

    expect(document.activeElement).toBe(field());
    expect(field().value).toBe("");
    expect(button(`Select ${TARGET} icon`).getAttribute("aria-pressed")).toBe("true");
  });

  it("summarises the configuration", () => {
    open();
    const summary = within(screen.getByRole("region", { name: "Your Configuration" }));
    expect(summary.getByText("Flow")).toBeTruthy();
    expect(summary.getByText("45 min")).toBeTruthy();
    expect(summary.getByText("code, gnome-terminal, slack, and 2 more")).toBeTruthy();
    expect(summary.getByText("None selected")).toBeTruthy();
  });
});

describe("the name", () => {
  it("never holds more than 50 characters, typed or pasted, emoji counted as the field counts them", () => {
    open();
    expect(field().maxLength).toBe(50);
    type("a".repeat(50));
    type("a".repeat(51));
    expect(field().value).toBe("a".repeat(50));
    type("p".repeat(80));
    expect(field().value).toBe("p".repeat(50));
    type(TARGET.repeat(30));
    expect(field().value).toBe(TARGET.repeat(25));
  });

  it("blanks only: the button reads disabled, and a press asks for a name and focuses the field", () => {
    const { props } = open();
    type("   ");
    expect(saveButton().getAttribute("aria-disabled")).toBe("true");
    fireEvent.click(saveButton());
    expect(alert()).toBe("Please enter a name for your preset");
    expect(field().getAttribute("aria-invalid")).toBe("true");
    expect(document.activeElement).toBe(field());
    expect(props.onSaveAndStart).not.toHaveBeenCalled();

    type("  D");
    expect(alert()).toBeNull();
    expect(saveButton().hasAttribute("aria-disabled")).toBe(false);
  });
});

describe("Save & Start", () => {
  it.each([
    [false, true],
    [true, false],
  ])("hands on the trimmed name and the chosen icon; skippedMentalPrep %s saves includeMentalPrep %s", (skippedMentalPrep, includeMentalPrep) => {
    const { props } = open({ skippedMentalPrep });
    type("  Deep Work  ");
    fireEvent.click(button(`Select ${ROCKET} icon`));
    fireEvent.click(saveButton());
    expect(props.onSaveAndStart).toHaveBeenCalledWith("Deep Work", ROCKET, includeMentalPrep);
  });

  it.each([
    ["a name", "Deep Work", false, true],
    ["blanks", "   ", false, false],
    ["a name while saving", "Deep Work", true, false],
  ])("Enter in the field with %s saves: %s", (_, name, isSaving, saves) => {
    const { props } = open({ isSaving });
    type(name);
    fireEvent.keyDown(field(), { key: "Enter" });
    expect(props.onSaveAndStart).toHaveBeenCalledTimes(saves ? 1 : 0);
    expect(alert()).toBeNull();
  });

  it("a refused save shows the prompt's own text and keeps the name and icon", async () => {
    const { props } = open({ onSaveAndStart: vi.fn().mockRejectedValue("Preset name already exists") });
    type("Deep Work");
    fireEvent.click(button(`Select ${ROCKET} icon`));
    await act(async () => fireEvent.click(saveButton()));
    expect(alert()).toBe("Failed to save preset");
    expect(field().value).toBe("Deep Work");
    expect(button(`Select ${ROCKET} icon`).getAttribute("aria-pressed")).toBe("true");
    expect(props.onJustStart).not.toHaveBeenCalled();
  });

  it("shows the App's save error unless the prompt has one of its own, which typing clears", () => {
    open({ saveError: "Failed to save preset" });
    expect(alert()).toBe("Failed to save preset");
    expect(field().getAttribute("aria-invalid")).toBe("true");
    fireEvent.click(saveButton());
    expect(alert()).toBe("Please enter a name for your preset");
    type("D");
    expect(alert()).toBe("Failed to save preset");
  });
});

describe("busy", () => {
  it.each([true, false])("while the App saves (canSave %s) every button is disabled", (canSave) => {
    open({ canSave, isSaving: true });
    const buttons = canSave ? [saveButton(), button("Just Start")] : [button("Start Without Saving")];
    for (const each of [button("Back"), ...buttons]) expect(each.disabled).toBe(true);
    if (canSave) expect(saveButton().textContent).toBe("⏳Saving...");
  });

  it("stays busy until the App's save and start settle, so a second start cannot slip in", async () => {
    let settle = () => {};
    const onSaveAndStart = vi.fn(() => new Promise<void>((resolve) => (settle = resolve)));
    const { props } = open({ onSaveAndStart });
    type("Deep Work");
    fireEvent.click(saveButton());
    expect(button("Just Start").disabled).toBe(true);
    fireEvent.keyDown(field(), { key: "Enter" });
    expect(onSaveAndStart).toHaveBeenCalledTimes(1);
    await act(async () => settle());
    fireEvent.click(button("Just Start"));
    expect(props.onJustStart).toHaveBeenCalledTimes(1);
  });
});

describe("leaving", () => {
  it("Just Start and Back call their handlers", () => {
    const { props } = open();
    fireEvent.click(button("Just Start"));
    fireEvent.click(button("Back"));
    expect(props.onJustStart).toHaveBeenCalledTimes(1);
    expect(props.onBack).toHaveBeenCalledTimes(1);
  });

  it("at the limit shows the limit box and Start Without Saving only", () => {
    const { props } = open({ canSave: false, presetCount: 5 });
    expect(screen.getByText("You've reached the preset limit (5)")).toBeTruthy();
    expect(screen.getByText("To save this configuration, delete an existing preset first.")).toBeTruthy();
    expect(screen.queryByPlaceholderText("e.g., Deep Coding, Morning Focus")).toBeNull();
    expect(screen.queryByRole("button", { name: /Save & Start|Just Start/ })).toBeNull();
    expect(screen.queryByRole("button", { name: /Select .* icon/ })).toBeNull();
    fireEvent.click(button("Start Without Saving"));
    expect(props.onJustStart).toHaveBeenCalledTimes(1);
  });
});
