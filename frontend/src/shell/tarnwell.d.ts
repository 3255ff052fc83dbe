// The object the desktop shell injects into the page before any script runs.
// Only src/shell/ reads it; everything else imports from "./shell".
export {};

declare global {
  /**
   * A round mark the shell draws over the page and animates by itself. `x`, `y`
   * are its centre in the viewport's CSS pixels; `size` its diameter; `period`
   * and `delay` in seconds, the delay counted on the shell's own clock.
   */
  interface TarnwellMark {
    kind?: "disc";
    x: number;
    y: number;
    size: number;
    color: string;
    motion: "twinkle" | "pulse";
    period: number;
    delay: number;
  }

  /** The viewport's size in CSS pixels (`innerWidth`, `innerHeight`). */
  interface TarnwellViewport {
    width: number;
    height: number;
  }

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
      /**
       * Replaces the whole set of marks, placed for a window whose viewport has
       * that size: the shell draws a set only while its window has it. A shell
       * that cannot draw marks lacks it.
       */
      setMarks?(marks: readonly TarnwellMark[], viewport: TarnwellViewport): Promise<null>;
    };
    openUrl(url: string): Promise<void>;
  }

  interface Window {
    tarnwell?: TarnwellBridge;
  }
}
