// The menu shows what is chosen, or its placeholder, and closes on a choice or
// on a press outside.
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { SelectMenu } from "./SelectMenu";

const OPTIONS = [
  { value: 5, label: "5 minutes", description: "A short reset" },
  { value: 10, label: "10 minutes" },
];

afterEach(cleanup);

const button = () => screen.getByRole("button");

describe("SelectMenu", () => {
  it.each<[string, number | null, string | undefined, string]>([
    ["a known value shows its label", 10, undefined, "10 minutes"],
    ["an unknown value shows the default placeholder", 7, undefined, "Select..."],
    ["no value shows the given placeholder", null, "Pick a length", "Pick a length"],
  ])("%s", (_, value, placeholder, shown) => {
    render(<SelectMenu value={value} onChange={() => {}} options={OPTIONS} placeholder={placeholder} />);
    expect(button().textContent).toBe(shown);
  });

  it("lists the options with a ✓ on the chosen one, and a choice reports its value and closes", () => {
    const onChange = vi.fn();
    render(<SelectMenu value={10} onChange={onChange} options={OPTIONS} />);
    fireEvent.click(button());
    const options = screen.getAllByRole("option");
    expect(options.map((o) => o.textContent)).toEqual(["5 minutesA short reset", "10 minutes✓"]);
    fireEvent.click(options[0]);
    expect(onChange).toHaveBeenCalledWith(5);
    expect(screen.queryByRole("listbox")).toBeNull();
  });

  it("closes on a press outside, and does not open while disabled", () => {
    const { rerender } = render(<SelectMenu value={5} onChange={() => {}} options={OPTIONS} />);
    fireEvent.click(button());
    fireEvent.mouseDown(document.body);
    expect(screen.queryByRole("listbox")).toBeNull();
    rerender(<SelectMenu value={5} onChange={() => {}} options={OPTIONS} disabled />);
    fireEvent.click(button());
    expect(screen.queryByRole("listbox")).toBeNull();
  });
});
