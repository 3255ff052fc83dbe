// The developer badge panel as a still for screenshots: open over the HUD at
// the size its shortcut gives the window.
import { useEffect } from "react";
import { backendApi } from "../../api/backendApi";
import { BADGE_TEST_OPEN_SIZE } from "./badgeDev";
import { BadgeTestPanel } from "./BadgeTestPanel";

const noop = () => {};

export function BadgeTestPreview() {
  // A passive effect, so it follows the preview's own request for the HUD's size.
  useEffect(() => {
    backendApi.resizeWindow(BADGE_TEST_OPEN_SIZE.width, BADGE_TEST_OPEN_SIZE.height).catch(noop);
  }, []);
  return <BadgeTestPanel isOpen onClose={noop} onTriggerBadge={noop} />;
}
