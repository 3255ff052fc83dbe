// What the App does once it mounts: the streak-at-risk poll and the start-up
// chain, which settles the first phase. The chain can run again (after a
// recovery record is discarded) through the function it returns.
import { useCallback, useEffect, useRef, type Dispatch } from "react";
import { backendApi } from "../api/backendApi";
import type { CachedParkingLotItem } from "../panels/parking-lot/parkingLot";
import { loadNextSessionItems } from "../panels/parking-lot/parkingLotCache";
import { loadTodaysCalibration } from "../session/sessionFlow";
import type { FlowAction } from "./phase";

export const STREAK_POLL_MS = 300_000;

export function useStreakPoll(dispatch: Dispatch<FlowAction>, isStreakAtRisk: () => Promise<boolean>): void {
  useEffect(() => {
    let live = true;
    const check = () =>
      void isStreakAtRisk().then((atRisk) => live && dispatch({ type: "streakAtRisk", atRisk }));
    check();
    const id = setInterval(check, STREAK_POLL_MS);
    return () => {
      live = false;
      clearInterval(id);
    };
  }, [dispatch, isStreakAtRisk]);
}

/** Each step waits for the one before; only a found record or a failed read stops it. */
export async function runStartupChain(
  dispatch: Dispatch<FlowAction>,
  onNextSessionItems: (items: CachedParkingLotItem[]) => void,
): Promise<void> {
  try {
    await backendApi.initBadges();
    console.log("[App] Badge system initialized");
    if (await backendApi.checkStreakAtRisk()) {
      console.log("[App] Daily streak is at risk! Complete a session today.");
      dispatch({ type: "streakAtRisk", atRisk: true });
    }
  } catch (error) {
    console.error("[App] Failed to initialize badges:", error);
  }

  try {
    await backendApi.initPresets();
    console.log("[App] Preset system initialized");
  } catch (error) {
    console.error("[App] Failed to initialize presets:", error);
  }

  try {
    const record = await backendApi.getRecoveryData();
    if (record) {
      // The dialog waits for the user; a session started beside it from the
      // HUD still takes the day's score.
      dispatch({ type: "recoveryFound", record });
      await loadTodaysCalibration(dispatch);
      return;
    }
    const data = await backendApi.loadCalibration();
    dispatch(data ? { type: "calibrationLoaded", data } : { type: "calibrationMissing" });
  } catch (error) {
    console.error("Failed to initialize:", error);
    dispatch({ type: "calibrationMissing" });
    return;
  }

  readNextSessionItems(onNextSessionItems);
}

/** A failed read keeps the list as it was. */
function readNextSessionItems(onItems: (items: CachedParkingLotItem[]) => void): void {
  loadNextSessionItems().then(onItems, (error: unknown) => {
    console.error("Failed to load next session items:", error);
  });
}

/** Runs the chain once at mount; a chain left behind by an unmount changes nothing. */
export function useStartupChain(dispatch: Dispatch<FlowAction>) {
  const nextSessionItems = useRef<CachedParkingLotItem[]>([]);
  const generation = useRef(0);

  const run = useCallback(() => {
    const mine = ++generation.current;
    const current = (action: FlowAction) => {
      if (generation.current === mine) dispatch(action);
    };
    return runStartupChain(current, (items) => {
      if (generation.current === mine) nextSessionItems.current = items;
    });
  }, [dispatch]);

  useEffect(() => {
    void run();
    return () => {
      generation.current += 1;
    };
  }, [run]);

  // After a change in the parking lot; independent of which chain is current.
  const reloadNextSessionItems = useCallback(
    () => readNextSessionItems((items) => void (nextSessionItems.current = items)),
    [],
  );

  return { rerun: run, nextSessionItems, reloadNextSessionItems };
}
