// An endless animation's look is its keyframes, period, delay and easing; how
// many frames a second show it is not. Where no GPU draws, every frame of this
// transparent window repaints the page, and one twinkling pixel kept the page at
// sixty of them a second. So endless CSS animations are held and stepped from
// one timer eight times a second, each set to where the clock says it stands;
// animations that end (entrances, countdowns) keep the display's rate.
export const ENDLESS_STEPS_PER_SECOND = 8;

// The part of an Animation the stepping reads and writes.
export interface SteppedAnimation {
  readonly effect: { getComputedTiming(): { iterations?: number | null } } | null;
  readonly playState: string;
  readonly startTime: CSSNumberish | null;
  currentTime: CSSNumberish | null;
  pause(): void;
}

// On the document's timeline times are plain milliseconds.
const milliseconds = (time: CSSNumberish | null) => (typeof time === "number" ? time : null);

// Sets every endless animation to where it stands at `now` (the document
// timeline's time). `starts` remembers the start of each one this has held; an
// endless animation paused by someone else is left where it was put.
export function stepEndless(animations: Iterable<SteppedAnimation>, now: number, starts: WeakMap<SteppedAnimation, number>) {
  for (const animation of animations) {
    if (animation.effect?.getComputedTiming().iterations !== Infinity) continue;
    let start = starts.get(animation);
    if (start === undefined) {
      if (animation.playState !== "running") continue;
      start = milliseconds(animation.startTime) ?? now - (milliseconds(animation.currentTime) ?? 0);
      starts.set(animation, start);
      animation.pause();
    }
    animation.currentTime = now - start;
  }
}

// Steps the document's endless animations until the returned function is called.
export function stepEndlessAnimations(doc: Document = document): () => void {
  if (typeof doc.getAnimations !== "function") return () => {};
  const starts = new WeakMap<SteppedAnimation, number>();
  const timer = setInterval(() => {
    const now = doc.timeline.currentTime;
    if (typeof now === "number") stepEndless(doc.getAnimations(), now, starts);
  }, 1000 / ENDLESS_STEPS_PER_SECOND);
  return () => clearInterval(timer);
}
