// An endless animation's look is its keyframes, period, delay and easing; how
// many frames a second show it is not. Where no GPU draws, every frame of this
// transparent window passes through both of WebKit's processes and composites
// the whole window, however small the change, and one twinkling pixel kept the
// page at sixty of them a second. So endless CSS animations are held and stepped from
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
// endless animation paused by someone else is left where it was put. Returns
// how many it stepped.
// With `onlyNew`, only endless animations this has not held yet are held,
// and the others keep their step.
export function stepEndless(
  animations: Iterable<SteppedAnimation>,
  now: number,
  starts: WeakMap<SteppedAnimation, number>,
  onlyNew = false,
) {
  let stepped = 0;
  for (const animation of animations) {
    if (animation.effect?.getComputedTiming().iterations !== Infinity) continue;
    let start = starts.get(animation);
    if (start !== undefined && onlyNew) continue;
    if (start === undefined) {
      if (animation.playState !== "running") continue;
      start = milliseconds(animation.startTime) ?? now - (milliseconds(animation.currentTime) ?? 0);
      starts.set(animation, start);
      animation.pause();
    }
    animation.currentTime = now - start;
    stepped++;
  }
  return stepped;
}

// Steps the document's endless animations until the returned function is called.
// The page sits at rest most of the day with none running (the HUD's own dots
// may be drawn by the shell), so the timer stops when a step finds none and a
// CSS animation's start wakes it again.
export function stepEndlessAnimations(doc: Document = document): () => void {
  if (typeof doc.getAnimations !== "function") return () => {};
  const starts = new WeakMap<SteppedAnimation, number>();
  let timer: ReturnType<typeof setInterval> | undefined;
  const step = () => {
    const now = doc.timeline.currentTime;
    if (typeof now !== "number") return;
    if (stepEndless(doc.getAnimations(), now, starts) === 0) sleep();
  };
  // An element that comes with an endless animation has it held as soon as it
  // is in the page, before its first frame: left to start on its own, that
  // frame could show the element not drawn at all.
  const holdNew = () => {
    const now = doc.timeline.currentTime;
    if (typeof now === "number" && stepEndless(doc.getAnimations(), now, starts, true) > 0) wake();
  };
  const arrivals = typeof MutationObserver === "function" && doc.documentElement ? new MutationObserver(holdNew) : null;
  arrivals?.observe(doc.documentElement, { childList: true, subtree: true, attributes: true, attributeFilter: ["class"] });
  const sleep = () => {
    clearInterval(timer);
    timer = undefined;
  };
  const wake = () => {
    if (timer === undefined) timer = setInterval(step, 1000 / ENDLESS_STEPS_PER_SECOND);
  };
  doc.addEventListener("animationstart", wake, true);
  wake();
  return () => {
    doc.removeEventListener("animationstart", wake, true);
    arrivals?.disconnect();
    sleep();
  };
}
