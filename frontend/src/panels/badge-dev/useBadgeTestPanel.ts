// The App's side of the developer badge panel: the open flag, the shortcut
// that toggles it for the App's whole life, and what closing the panel or
// triggering a badge from it does to the window and the badge cards.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type Dispatch } from "react";
import { WINDOW_SIZES } from "../../api/window";
import type { BadgeDefinition } from "../../badges/definitions";
import { hasView } from "../../flow/panels";
import { flowReducer, windowSizeFor, type FlowAction, type FlowState } from "../../flow/phase";
import type { WindowSizer } from "../../flow/useWindow";
import { BADGE_TEST_OPEN_SIZE, BADGE_TEST_TOGGLED_OFF_SIZE, isBadgeTestToggle } from "./badgeDev";
import "./consoleTools";

export interface BadgeTestPanelControl {
  isOpen: boolean;
  onClose(): void;
  onTriggerBadge(badge: BadgeDefinition): void;
}

// Leaving the panel gives the window to what is then visible: a badge card
// waits behind an open delay gate or block screen, which keeps its size. The
// sizer shrinks the window only once the page without the panel is shown (the
// panel's blurred backdrop would otherwise leave it empty for a while).
const sizeFor = (state: FlowState) => WINDOW_SIZES[windowSizeFor(state, hasView)];

export function useBadgeTestPanel(
  state: FlowState,
  dispatch: Dispatch<FlowAction>,
  sizer: WindowSizer,
): BadgeTestPanelControl {
  const [isOpen, setOpen] = useState(false);
  // The listener reads the flag from here so that each press logs and sizes
  // for the value it sets, even when two presses land before a render.
  const openRef = useRef(false);
  const latest = useRef(state);
  useLayoutEffect(() => {
    latest.current = state;
  });

  const setFlag = useCallback((next: boolean) => {
    openRef.current = next;
    setOpen(next);
  }, []);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (!isBadgeTestToggle(event)) return;
      event.preventDefault();
      const next = !openRef.current;
      setFlag(next);
      console.log("[DEV] Badge test panel toggled:", next);
      sizer.ask(next ? BADGE_TEST_OPEN_SIZE : BADGE_TEST_TOGGLED_OFF_SIZE);
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [setFlag, sizer]);

  const onClose = useCallback(() => {
    setFlag(false);
    sizer.ask(sizeFor(latest.current));
  }, [setFlag, sizer]);

  const onTriggerBadge = useCallback(
    (badge: BadgeDefinition) => {
      console.log("[DEV] Triggering badge unlock:", badge.name);
      const triggered: FlowAction = { type: "badgeTriggered", badge };
      dispatch(triggered);
      setFlag(false);
      sizer.ask(sizeFor(flowReducer(latest.current, triggered)));
    },
    [dispatch, setFlag, sizer],
  );

  return { isOpen, onClose, onTriggerBadge };
}
