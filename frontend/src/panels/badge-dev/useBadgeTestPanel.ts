// The App's side of the developer badge panel: the open flag, the shortcut
// that toggles it for the App's whole life, and what closing the panel or
// triggering a badge from it does to the window and the badge cards.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type Dispatch } from "react";
import { backendApi } from "../../api/backendApi";
import { resizeToPanel } from "../../api/window";
import type { BadgeDefinition } from "../../badges/definitions";
import { hasView } from "../../flow/panels";
import { flowReducer, windowSizeFor, type FlowAction, type FlowState } from "../../flow/phase";
import { BADGE_TEST_OPEN_SIZE, BADGE_TEST_TOGGLED_OFF_SIZE, isBadgeTestToggle } from "./badgeDev";
import "./consoleTools";

export interface BadgeTestPanelControl {
  isOpen: boolean;
  onClose(): void;
  onTriggerBadge(badge: BadgeDefinition): void;
}

// A refused resize leaves the window as it was; a developer can press again.
const ignore = () => {};

// Leaving the panel gives the window to what is then visible: a badge card
// waits behind an open delay gate or block screen, which keeps its size.
const sizeWindowFor = (state: FlowState) => resizeToPanel(windowSizeFor(state, hasView)).catch(ignore);

export function useBadgeTestPanel(state: FlowState, dispatch: Dispatch<FlowAction>): BadgeTestPanelControl {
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
      const { width, height } = next ? BADGE_TEST_OPEN_SIZE : BADGE_TEST_TOGGLED_OFF_SIZE;
      backendApi.resizeWindow(width, height).catch(ignore);
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [setFlag]);

  const onClose = useCallback(() => {
    setFlag(false);
    void sizeWindowFor(latest.current);
  }, [setFlag]);

  const onTriggerBadge = useCallback(
    (badge: BadgeDefinition) => {
      console.log("[DEV] Triggering badge unlock:", badge.name);
      const triggered: FlowAction = { type: "badgeTriggered", badge };
      dispatch(triggered);
      setFlag(false);
      void sizeWindowFor(flowReducer(latest.current, triggered));
    },
    [dispatch, setFlag],
  );

  return { isOpen, onClose, onTriggerBadge };
}
