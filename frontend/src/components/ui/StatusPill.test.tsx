// The pill's menu lies over the page, outside the pill; a press inside it
// chooses, a press or a scroll anywhere else closes it.
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { PanelWaitingContext } from "../../hooks/usePanelWaiting";
import { StatusPill } from "./StatusPill";

const OPTIONS = [
  { value: "new", label: "New" },
  { value: "in-progress", label: "In Progress" },
];

afterEach(cleanup);

function openPill(value = "new") {
  const onChange = vi.fn();
  render(<StatusPill value={value} onChange={onChange} options={OPTIONS} />);
  fireEvent.click(screen.getByRole("button", { expanded: false }));
  return onChange;
}

describe("StatusPill", () => {
  it("shows an unknown status as it is", () => {
    render(<StatusPill value="archived" onChange={() => {}} options={OPTIONS} />);
    expect(screen.getByRole("button").textContent).toBe("archived");
  });

  it("a press on an option chooses it and closes the menu", () => {
    const onChange = openPill();
    const option = screen.getByRole("menuitem", { name: "In Progress" });
    fireEvent.mouseDown(option);
    fireEvent.click(option);
    expect(onChange).toHaveBeenCalledWith("in-progress");
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it.each([
    ["a press outside", () => fireEvent.mouseDown(document.body)],
    ["a scroll of the page", () => fireEvent.scroll(document)],
  ])("%s closes the menu without a choice", (_, outside) => {
    const onChange = openPill();
    outside();
    expect(screen.queryByRole("menu")).toBeNull();
    expect(onChange).not.toHaveBeenCalled();
  });
});

describe("StatusPill in a panel that waits", () => {
  it("hides its open menu while the panel waits and shows it again after", () => {
    const pill = (waiting: boolean) => (
      <PanelWaitingContext value={waiting}>
        <StatusPill value="new" onChange={() => {}} options={OPTIONS} />
      </PanelWaitingContext>
    );
    const { rerender } = render(pill(false));
    fireEvent.click(screen.getByRole("button", { expanded: false }));
    rerender(pill(true));
    expect(screen.queryByRole("menu")).toBeNull();
    expect(screen.getByText("In Progress").closest("[inert]")).not.toBeNull();
    rerender(pill(false));
    expect(screen.getByRole("menu")).toBeTruthy();
  });
});
