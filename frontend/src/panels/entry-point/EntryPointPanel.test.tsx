// The three ways into a session by click and by key, and the way out.
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { EntryOption } from "./EntryOption";
import { EntryPointPanel } from "./EntryPointPanel";

afterEach(cleanup);

function open() {
  const handlers = {
    onSelectQuickStart: vi.fn(),
    onSelectPreset: vi.fn(),
    onSelectCreateNew: vi.fn(),
    onClose: vi.fn(),
  };
  const view = render(<EntryPointPanel {...handlers} />);
  return { ...view, handlers };
}

type Handler = keyof ReturnType<typeof open>["handlers"];

const calledOnly = (handlers: Record<Handler, ReturnType<typeof vi.fn>>, name: Handler) => {
  const called = Object.entries(handlers).filter(([, fn]) => fn.mock.calls.length > 0);
  expect(called.map(([key, fn]) => [key, fn.mock.calls.length])).toEqual([[name, 1]]);
};

describe("EntryPointPanel", () => {
  it("shows its header, its question and the three ways with their keys", () => {
    open();
    expect(screen.getByText("START SESSION")).toBeTruthy();
    expect(screen.getByText("Choose your path")).toBeTruthy();
    expect(screen.getByText("How do you want to start?")).toBeTruthy();
    expect(screen.getByText("Choose the option that fits your needs")).toBeTruthy();
    const options = screen.getAllByRole("button").filter((b) => b.textContent?.includes("→"));
    expect(options.map((b) => b.textContent)).toEqual([
      "⚡Quick Start1Smart defaults, 2 clicks to focus→",
      "📁Use Preset2Start from a saved configuration→",
      "✨Create New3Full configuration wizard→",
    ]);
    expect(screen.getByText(/to quick select/).textContent).toBe("Press 1, 2, or 3 to quick select");
  });

  it.each<[string, Handler]>([
    ["1", "onSelectQuickStart"],
    ["2", "onSelectPreset"],
    ["3", "onSelectCreateNew"],
    ["Escape", "onClose"],
  ])("key %s calls %s", (key, name) => {
    const { handlers } = open();
    fireEvent.keyDown(window, { key });
    calledOnly(handlers, name);
  });

  it.each<[RegExp, Handler]>([
    [/Quick Start/, "onSelectQuickStart"],
    [/Use Preset/, "onSelectPreset"],
    [/Create New/, "onSelectCreateNew"],
    [/^Close$/, "onClose"],
  ])("clicking %s calls %s", (name, handler) => {
    const { handlers } = open();
    fireEvent.click(screen.getByRole("button", { name }));
    calledOnly(handlers, handler);
  });

  it("other keys do nothing, and no key counts once it is gone", () => {
    const { handlers, unmount } = open();
    fireEvent.keyDown(window, { key: "4" });
    fireEvent.keyDown(window, { key: "Enter" });
    unmount();
    for (const key of ["1", "2", "3", "Escape"]) fireEvent.keyDown(window, { key });
    expect(Object.values(handlers).every((fn) => fn.mock.calls.length === 0)).toBe(true);
  });
});

describe("EntryOption", () => {
  it("a disabled option hides its key and cannot be chosen", () => {
    const onClick = vi.fn();
    render(
      <EntryOption
        icon="✨"
        title="Create New"
        description="Full configuration wizard"
        shortcutKey="3"
        disabled
        onClick={onClick}
      />,
    );
    const option = screen.getByRole("button", { name: /Create New/ }) as HTMLButtonElement;
    expect(option.disabled).toBe(true);
    expect(option.textContent).toBe("✨Create NewFull configuration wizard→");
    fireEvent.click(option);
    expect(onClick).not.toHaveBeenCalled();
  });
});
