// The celebration's words per mode and its close button.
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { SessionMode } from "../../api/types";
import { FlowCelebration } from "./FlowCelebration";

afterEach(cleanup);

describe("FlowCelebration", () => {
  it.each<[SessionMode, string]>([
    ["Zen", "Beautiful Work"],
    ["Flow", "Flow State Achieved"],
    ["Legend", "PEAK PERFORMANCE"],
  ])("%s: its own title over the same two lines and footer", (mode, title) => {
    render(<FlowCelebration isOpen mode={mode} onDismiss={vi.fn()} />);
    const dialog = screen.getByRole("dialog", { name: title });
    expect(dialog.textContent).toBe(
      title +
        "You've been in sustained focus for a while now." +
        "We're extending your session by 5 minutes to honor this flow state." +
        "⏱️ +5 minutes added",
    );
  });

  it("its close button calls onDismiss", () => {
    const onDismiss = vi.fn();
    render(<FlowCelebration isOpen mode="Legend" onDismiss={onDismiss} />);
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(onDismiss).toHaveBeenCalledOnce();
  });

  it("renders nothing while closed", () => {
    const { container } = render(<FlowCelebration isOpen={false} mode="Zen" onDismiss={vi.fn()} />);
    expect(container.innerHTML).toBe("");
  });
});
