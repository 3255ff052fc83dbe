// A saved reflection hands the flow on: to the harvest when thoughts are
// parked, otherwise back to the day.
import { renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ReflectionObject } from "../api/types";
import type { FocusSession } from "../session/useFocusSession";
import { initialFlowState } from "./phase";
import { useAppActions } from "./useAppActions";

const parked = vi.hoisted(() => ({ items: [] as unknown[] }));
vi.mock("../panels/parking-lot/parkingLotCache", () => ({ getCachedParkingLotItems: () => parked.items }));

const REFLECTION: ReflectionObject = {
  sessionId: "s-1",
  whatWentWell: "shipped",
  frictionNotes: null,
  closingEnergy: 4,
  skipped: false,
  createdAt: "2026-12-17T09:30:00.000Z",
};

afterEach(() => vi.restoreAllMocks());

describe("a completed reflection", () => {
  it.each([
    ["nothing parked", [], false],
    ["a thought parked", [{ id: "p-1" }], true],
  ])("with %s", (_, items, hasParkedItems) => {
    parked.items = items;
    const log = vi.spyOn(console, "log").mockImplementation(() => {});
    const dispatch = vi.fn();
    const { result } = renderHook(() =>
      useAppActions({ ...initialFlowState, phase: "post-session" }, dispatch, {} as FocusSession, async () => {}),
    );
    result.current.completeReflection(REFLECTION);
    expect(log).toHaveBeenCalledWith("Reflection saved:", REFLECTION);
    expect(dispatch).toHaveBeenCalledWith({ type: "reflectionCompleted", hasParkedItems });
  });
});
