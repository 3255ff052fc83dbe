// Step 5's state. The wizard holds it for its whole life, so going back a step
// and returning finds the choices (and a running countdown) as they were.
import { useCallback, useEffect, useState } from "react";
import { preparationSeconds, toggleAction as toggled, type PreparationAction } from "./grounding";

export function useGrounding() {
  const [preparationMinutes, setPreparationMinutes] = useState(3);
  const [preparationActions, setPreparationActions] = useState<PreparationAction[]>([]);
  const [grounding, setGrounding] = useState(5);
  const [preparing, setPreparing] = useState(false);
  const [secondsLeft, setSecondsLeft] = useState(0);

  // One timeout per second, armed again after each tick: a restart or an early
  // end replaces the pending tick instead of racing it.
  useEffect(() => {
    if (!preparing || secondsLeft <= 0) return;
    const tick = setTimeout(() => setSecondsLeft((left) => Math.max(0, left - 1)), 1000);
    return () => clearTimeout(tick);
  }, [preparing, secondsLeft]);

  const toggleAction = useCallback((action: PreparationAction) => {
    setPreparationActions((chosen) => toggled(chosen, action));
  }, []);

  const begin = useCallback(() => {
    setSecondsLeft(preparationSeconds(preparationMinutes));
    setPreparing(true);
  }, [preparationMinutes]);

  const startNowDuringCountdown = useCallback(() => setSecondsLeft(0), []);

  const moreTime = useCallback(() => setSecondsLeft(preparationSeconds(preparationMinutes)), [preparationMinutes]);

  return {
    preparationMinutes,
    preparationActions,
    grounding,
    preparing,
    secondsLeft,
    setPreparationMinutes,
    toggleAction,
    setGrounding,
    begin,
    startNowDuringCountdown,
    moreTime,
  };
}

export type Grounding = ReturnType<typeof useGrounding>;
