// Where a floating menu opens: under its button, on the side it is aligned to,
// and above the button when the window has no room for it below.
import { act, cleanup, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { FloatingMenuList } from "../components/ui/FloatingMenu";
import { useFloatingMenu, type MenuAlign } from "./useFloatingMenu";
import { PanelWaitingContext } from "./usePanelWaiting";

function Menu({ align }: { align: MenuAlign }) {
  const floating = useFloatingMenu(align);
  return (
    <>
      <button ref={floating.button} onClick={floating.toggle}>
        open
      </button>
      <FloatingMenuList floating={floating}>
        <button role="menuitem">Edit</button>
      </FloatingMenuList>
    </>
  );
}

const box = (top: number, left: number, width: number, height: number) =>
  ({ top, left, width, height, bottom: top + height, right: left + width, x: left, y: top }) as DOMRect;

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe("a floating menu's place", () => {
  it.each<[string, MenuAlign, number, Record<string, string>]>([
    ["under the button, by its left edge", "left", 100, { top: "144px", left: "300px" }],
    ["under the button, by its right edge", "right", 100, { top: "144px", right: "148px" }],
    ["above the button near the window's foot", "right", 640, { bottom: "64px", right: "148px" }],
  ])("%s", (_, align, buttonTop, expected) => {
    vi.spyOn(window, "innerWidth", "get").mockReturnValue(480);
    vi.spyOn(window, "innerHeight", "get").mockReturnValue(700);
    vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (this: HTMLElement) {
      return this.getAttribute("role") === "menu" ? box(0, 0, 128, 80) : box(buttonTop, 300, 32, 40);
    });
    render(<Menu align={align} />);
    act(() => screen.getByText("open").click());
    const menu = screen.getByRole("menu");
    for (const [side, value] of Object.entries(expected)) expect(menu.style.getPropertyValue(side)).toBe(value);
    expect(menu.style.top === "" || menu.style.bottom === "").toBe(true);
  });

  it("closes on a press outside and on a scroll elsewhere, not on one inside it", () => {
    render(<Menu align="left" />);
    act(() => screen.getByText("open").click());
    act(() => void screen.getByRole("menu").dispatchEvent(new Event("scroll")));
    expect(screen.queryByRole("menu")).not.toBeNull();
    act(() => void document.dispatchEvent(new Event("scroll")));
    expect(screen.queryByRole("menu")).toBeNull();
    act(() => screen.getByText("open").click());
    act(() => void document.body.dispatchEvent(new MouseEvent("mousedown", { bubbles: true })));
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("stays open while its panel waits, whatever is pressed or scrolled meanwhile, and closes again once back", () => {
    let setWaiting!: (waiting: boolean) => void;
    function WaitingPanel() {
      const [waiting, set] = useState(false);
      setWaiting = set;
      return (
        <PanelWaitingContext value={waiting}>
          <Menu align="left" />
        </PanelWaitingContext>
      );
    }
    render(<WaitingPanel />);
    act(() => screen.getByText("open").click());
    act(() => setWaiting(true));
    act(() => void document.body.dispatchEvent(new MouseEvent("mousedown", { bubbles: true })));
    act(() => void document.dispatchEvent(new Event("scroll")));
    expect(screen.queryByRole("menu", { hidden: true })).not.toBeNull();
    act(() => setWaiting(false));
    act(() => void document.body.dispatchEvent(new MouseEvent("mousedown", { bubbles: true })));
    expect(screen.queryByRole("menu")).toBeNull();
  });
});
