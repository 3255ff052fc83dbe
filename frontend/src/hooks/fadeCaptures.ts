// Takes the two pictures each fade mark is drawn from: the page without the
// element, then with it. The page must show the element that way when the shell
// takes the picture, so `show` is expected to have the page drawn so before it
// returns. Only the latest wish is carried out: a wish that comes while pictures
// are being taken drops the rest of the earlier one, and nothing is kept from a
// picture taken for it.
import { currentWindow, type Rect } from "../shell";
import { overPicture, underPicture } from "./nativeMarks";

export interface Wanted {
  id: string;
  rect: Rect;
  /** What the pictures are good for: the rect and everything that changes the look. */
  signature: string;
}

export type CaptureLook = "hidden" | "still" | "pulse";

export interface FadeCaptures {
  /** Whether the pictures of `id` show it as `signature` describes. */
  ready(id: string, signature: string): boolean;
  /** Whether the shell refused to picture `id`; its page copy pulses for good. */
  refused(id: string): boolean;
  /** Takes the pictures of these targets, unless that is under way already. */
  want(wanted: readonly Wanted[]): void;
  /** The pictures of `id` no longer show it. */
  forget(id: string): void;
  /** Drops whatever is under way. */
  stop(): void;
}

const LOG = "[Marks]";

export function fadeCaptures(show: (id: string, look: CaptureLook) => void, done: () => void): FadeCaptures {
  const captured = new Map<string, string>();
  const refusals = new Set<string>();
  let generation = 0;
  let underWay: readonly Wanted[] = [];
  let warned = false;

  async function take(wanted: readonly Wanted[], mine: number) {
    for (const { id, rect, signature } of wanted) {
      try {
        show(id, "hidden");
        await currentWindow.capturePicture(underPicture(id), rect);
        if (mine !== generation) return;
        show(id, "still");
        await currentWindow.capturePicture(overPicture(id), rect);
        if (mine !== generation) return;
        captured.set(id, signature);
      } catch (error) {
        if (mine !== generation) return;
        refusals.add(id);
        if (!warned) console.warn(`${LOG} The shell does not capture pictures:`, error);
        warned = true;
        show(id, "pulse");
      }
    }
    underWay = [];
    done();
  }

  return {
    ready: (id, signature) => captured.get(id) === signature,
    refused: (id) => refusals.has(id),
    want(wanted) {
      const left = underWay.filter(({ id, signature }) => captured.get(id) !== signature);
      if (JSON.stringify(wanted) === JSON.stringify(left)) return;
      generation++;
      underWay = wanted;
      // Pictures half replaced show neither look.
      for (const { id } of wanted) captured.delete(id);
      if (wanted.length > 0) void take(wanted, generation);
    },
    forget: (id) => void captured.delete(id),
    stop() {
      generation++;
      underWay = [];
    },
  };
}
