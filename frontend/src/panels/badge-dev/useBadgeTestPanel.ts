// The App's side of the developer badge panel: the open flag, the shortcut
// that toggles it for the App's whole life, and what closing the panel or
// triggering a badge from it does to the window and the badge cards.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type Dispatch } from "react";
import { backendApi } from "../../api/backendApi";
import { resizeToPanel } from "../../api/window";
import type { BadgeDefinition } from "../../badges/definitions";
import { hasView } from "../../flow/panels";
import { flowReducer, windowSizeFor, type FlowAction, type FlowState } from "../../flow/phase";
import { afterPresented } from "../../lib/afterPresented";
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

// The panel's blurred backdrop keeps the web view busy drawing (each step of a
// pulse under it blurs the whole window again), and a window made smaller shows
// nothing until the web view has drawn a frame at the new size: asked for with
// the panel still on the page, that frame comes only after the backdrop's last
// one, over 100 ms of an empty window. So the panel leaves the page first and
// the window shrinks once the page has drawn a frame without it (the second
// frame callback, or its timer where no frame comes: see afterPresented).

export function useBadgeTestPanel(state: FlowState, dispatch: Dispatch<FlowAction>): BadgeTestPanelControl {
  const [isOpen, setOpen] = useState(false);
  // The listener reads the flag from here so that each press logs and sizes
  // for the value it sets, even when two presses land before a render.
  const openRef = useRef(false);
  const latest = useRef(state);
  useLayoutEffect(() => {
    latest.current = state;
  });

  // A shrink waiting for the page's frame; any later press or action drops it.
  const pendingShrink = useRef<(() => void) | null>(null);
  const setFlag = useCallback((next: boolean) => {
    pendingShrink.current?.();
    pendingShrink.current = null;
    openRef.current = next;
    setOpen(next);
  }, []);
  const shrinkAfterClosing = useCallback((resize: () => void) => {
    pendingShrink.current = afterPresented(() => {
      pendingShrink.current = null;
      resize();
    });
  }, []);
  useEffect(() => () => pendingShrink.current?.(), []);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (!isBadgeTestToggle(event)) return;
      event.preventDefault();
      const next = !openRef.current;
      setFlag(next);
      console.log("[DEV] Badge test panel toggled:", next);
      const { width, height } = next ? BADGE_TEST_OPEN_SIZE : BADGE_TEST_TOGGLED_OFF_SIZE;
      const resize = () => void backendApi.resizeWindow(width, height).catch(ignore);
      if (next) resize();
      else shrinkAfterClosing(resize);
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [setFlag, shrinkAfterClosing]);

  const onClose = useCallback(() => {
    setFlag(false);
    shrinkAfterClosing(() => void sizeWindowFor(latest.current));
  }, [setFlag, shrinkAfterClosing]);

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
