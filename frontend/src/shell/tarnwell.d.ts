// The object the desktop shell injects into the page before any script runs.
// Only src/shell/ reads it; everything else imports from "./shell".
export {};

declare global {
  /**
   * A round mark the shell draws over the page and animates by itself. `x`, `y`
   * are its centre in the viewport's CSS pixels; `size` its diameter; `period`
   * and `delay` in seconds, the delay counted on the shell's own clock.
   */
  interface TarnwellRoundMark {
    kind?: "disc";
    x: number;
    y: number;
    size: number;
    color: string;
    motion: "twinkle" | "pulse";
    period: number;
    delay: number;
  }

  /** A rectangle of the viewport in whole CSS pixels. */
  interface TarnwellRect {
    x: number;
    y: number;
    width: number;
    height: number;
  }

  /**
   * A rectangle the shell cross-fades between two pictures of the page taken
   * with `capturePicture`: `under` without the element, `over` with it, so that
   * the motion's opacity shows the element at that opacity over what lies
   * beneath it.
   */
  interface TarnwellFadeMark extends TarnwellRect {
    kind: "fade";
    under: string;
    over: string;
    motion: "pulse";
    period: number;
    delay: number;
  }

  type TarnwellMark = TarnwellRoundMark | TarnwellFadeMark;

  interface TarnwellEvent<T = unknown> {
    event: string;
    payload: T;
  }

  interface TarnwellBridge {
    invoke(cmd: string, args?: unknown): Promise<unknown>;
    listen(name: string, handler: (event: TarnwellEvent) => void): Promise<() => void>;
    window: {
      setAlwaysOnTop(onTop: boolean): Promise<void>;
      isAlwaysOnTop(): Promise<boolean>;
      /** Replaces the whole set of marks; a shell that cannot draw them lacks it. */
      setMarks?(marks: readonly TarnwellMark[]): Promise<null>;
      /**
       * Keeps the rectangle's pixels of the page as it is drawn now as the
       * picture `name`, replacing any earlier one of that name.
       */
      capturePicture?(name: string, rect: TarnwellRect): Promise<null>;
    };
    openUrl(url: string): Promise<void>;
  }

  interface Window {
    tarnwell?: TarnwellBridge;
  }
}
