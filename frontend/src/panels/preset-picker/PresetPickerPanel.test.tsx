import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { Preset } from "../../api/types";
import { removeFakeBridge } from "../../test/fakeBridge";
import { ALL, installPresetBridge, presetBridgeForEachTest } from "./fixtures";
import { PresetPicker } from "./PresetPickerPanel";

const ctx = presetBridgeForEachTest();

async function shown(onSelectPreset: (p: Preset) => void | Promise<void> = () => {}, onBack = vi.fn()) {
  render(<PresetPicker onBack={onBack} onSelectPreset={onSelectPreset} />);
  await screen.findByText("Deep Coding");
  return { onBack };
}

const cardOf = (name: string) => screen.getByText(name).closest<HTMLElement>("[data-testid=preset-card]")!;
const startOf = (name: string) => within(cardOf(name)).getByRole("button", { name: "Start" });
const key = (k: string) => act(() => void fireEvent.keyDown(window, { key: k }));

describe("the lists", () => {
  it("shows the recent card with its app preview, the user's cards with menus and the suggested ones without", async () => {
    await shown();
    const recent = cardOf("Last Session");
    expect(within(recent).getByText("Recent")).toBeTruthy();
    expect(within(recent).getByText("code, gnome-terminal, slack...")).toBeTruthy();
    expect(within(screen.getByRole("region", { name: "My Presets" })).getByText("2")).toBeTruthy();
    expect(within(cardOf("Deep Coding")).getByRole("button", { name: "More options for Deep Coding" })).toBeTruthy();
    for (const name of ["Last Session", "Pomodoro"]) {
      expect(within(cardOf(name)).queryByRole("button", { name: /More options/ })).toBeNull();
    }
    expect(within(cardOf("Pomodoro")).getByText("25 min")).toBeTruthy();
    expect(within(cardOf("Pomodoro")).queryByText("code")).toBeNull();
  });

  it("without a last session or user presets: no Recent section, no badge, the empty box", async () => {
    removeFakeBridge();
    ctx.bridge = installPresetBridge({ lastSession: null, userPresets: [], defaultPresets: ALL.defaultPresets });
    render(<PresetPicker onBack={() => {}} onSelectPreset={() => {}} />);
    await screen.findByText("Pomodoro");
    expect(screen.queryByRole("region", { name: "Recent" })).toBeNull();
    const mine = screen.getByRole("region", { name: "My Presets" });
    expect(within(mine).getByText("No saved presets yet")).toBeTruthy();
    expect(within(mine).queryByText("0")).toBeNull();
  });

  it("shows skeletons while loading, and a refused load its own text with a retry", async () => {
    let refuse = () => {};
    ctx.bridge.replies.get_all_presets = () => new Promise((_, reject) => (refuse = () => reject("locked")));
    render(<PresetPicker onBack={() => {}} onSelectPreset={() => {}} />);
    expect(screen.getAllByTestId("preset-skeleton")).toHaveLength(7);
    await act(async () => refuse());
    expect(screen.getByText("Couldn't load presets")).toBeTruthy();
    expect(screen.getByText("Failed to load presets")).toBeTruthy();
    delete ctx.bridge.replies.get_all_presets;
    fireEvent.click(screen.getByText("Try Again"));
    await screen.findByText("Deep Coding");
  });
});

describe("starting", () => {
  it("marks the preset used, hands the App what use_preset returned, one start at a time", async () => {
    const used = { ...ALL.userPresets[0], usageCount: 7 };
    let release = () => {};
    const onSelect = vi.fn(() => new Promise<void>((resolve) => (release = resolve)));
    ctx.bridge.replies.use_preset = () => Promise.resolve(used);
    await shown(onSelect);

    fireEvent.click(startOf("Deep Coding"));
    await waitFor(() => expect(onSelect).toHaveBeenCalledWith(used));
    expect(within(cardOf("Deep Coding")).getByRole("button", { busy: true })).toBeTruthy();
    fireEvent.click(startOf("Pomodoro"));
    fireEvent.click(startOf("Last Session"));
    await act(async () => release());
    expect(ctx.bridge.commands().filter((c) => c === "use_preset")).toHaveLength(1);
    expect(ctx.bridge.argsOf("use_preset")).toEqual({ id: "u1" });

    fireEvent.click(startOf("Pomodoro"));
    await waitFor(() => expect(onSelect).toHaveBeenCalledTimes(2));
  });

  it("a refused use_preset is logged and nothing starts", async () => {
    const onSelect = vi.fn();
    ctx.bridge.replies.use_preset = () => Promise.reject("Preset not found");
    await shown(onSelect);
    fireEvent.click(startOf("Pomodoro"));
    await waitFor(() => expect(ctx.console.error).toHaveBeenCalledWith("Failed to start preset:", "Preset not found"));
    expect(onSelect).not.toHaveBeenCalled();
    expect(startOf("Pomodoro").hasAttribute("disabled")).toBe(false);
  });
});

async function openMenuItem(name: string, item: "Edit" | "Delete") {
  fireEvent.click(screen.getByRole("button", { name: `More options for ${name}` }));
  fireEvent.click(screen.getByRole("menuitem", { name: new RegExp(item) }));
}

describe("editing", () => {
  it("saves only the edited fields, trimmed, then reloads and closes", async () => {
    await shown();
    await openMenuItem("Deep Coding", "Edit");
    const dialog = screen.getByRole("dialog", { name: "Edit Preset" });
    const save = within(dialog).getByRole("button", { name: "Save Changes" }) as HTMLButtonElement;
    const name = within(dialog).getByPlaceholderText("Enter preset name");
    expect(save.disabled).toBe(true);

    fireEvent.click(within(dialog).getByRole("button", { name: "Select \u{1F525} icon" }));
    expect(save.disabled).toBe(false);
    fireEvent.change(name, { target: { value: "   " } });
    expect(save.disabled).toBe(true);
    fireEvent.change(name, { target: { value: "  Deeper  " } });
    fireEvent.click(within(dialog).getByRole("switch", { name: "Mental Preparation" }));
    fireEvent.click(save);

    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(ctx.bridge.argsOf("update_user_preset")).toEqual({
      input: { id: "u1", name: "Deeper", icon: "\u{1F525}", mode: "Flow", durationMinutes: 45, includeMentalPrep: true },
    });
    expect(ctx.bridge.commands().slice(-2)).toEqual(["update_user_preset", "get_all_presets"]);
  });

  it("a refused update shows its own text and keeps the user's changes", async () => {
    ctx.bridge.replies.update_user_preset = () => Promise.reject("Preset name already exists");
    await shown();
    await openMenuItem("Writing", "Edit");
    const dialog = screen.getByRole("dialog");
    fireEvent.change(within(dialog).getByPlaceholderText("Enter preset name"), { target: { value: "Deep Coding" } });
    fireEvent.click(within(dialog).getByRole("button", { name: "Save Changes" }));
    expect(await within(dialog).findByText("Failed to save changes")).toBeTruthy();
    expect((within(dialog).getByPlaceholderText("Enter preset name") as HTMLInputElement).value).toBe("Deep Coding");
  });
});

describe("deleting", () => {
  it("asks first, focusing Cancel, then deletes and reloads", async () => {
    await shown();
    await openMenuItem("Writing", "Delete");
    const dialog = screen.getByRole("alertdialog", { name: 'Delete "Writing"?' });
    expect(document.activeElement).toBe(within(dialog).getByRole("button", { name: "Cancel" }));
    fireEvent.click(within(dialog).getByRole("button", { name: "Delete" }));
    await waitFor(() => expect(screen.queryByRole("alertdialog")).toBeNull());
    expect(ctx.bridge.argsOf("delete_user_preset")).toEqual({ id: "u2" });
    expect(ctx.bridge.commands().slice(-2)).toEqual(["delete_user_preset", "get_all_presets"]);
  });

  it("a refused delete is logged and the dialog stays to try again", async () => {
    ctx.bridge.replies.delete_user_preset = () => Promise.reject("locked");
    await shown();
    await openMenuItem("Writing", "Delete");
    fireEvent.click(screen.getByRole("button", { name: "Delete" }));
    await waitFor(() => expect(ctx.console.error).toHaveBeenCalledWith("Failed to delete preset:", "locked"));
    expect((screen.getByRole("button", { name: "Delete" }) as HTMLButtonElement).disabled).toBe(false);
  });
});

describe("Escape", () => {
  it.each(["Edit", "Delete"] as const)("with the %s dialog open closes only it; a second leaves the picker", async (item) => {
    const { onBack } = await shown();
    await openMenuItem("Deep Coding", item);
    key("Escape");
    expect(screen.queryByRole(item === "Edit" ? "dialog" : "alertdialog")).toBeNull();
    expect(onBack).not.toHaveBeenCalled();
    key("Escape");
    expect(onBack).toHaveBeenCalledTimes(1);
  });

  it("with a card's menu open closes the menu and leaves the picker at once", async () => {
    const { onBack } = await shown();
    fireEvent.click(screen.getByRole("button", { name: "More options for Deep Coding" }));
    expect(screen.getByRole("menu")).toBeTruthy();
    key("Escape");
    expect(screen.queryByRole("menu")).toBeNull();
    expect(onBack).toHaveBeenCalledTimes(1);
  });
});
