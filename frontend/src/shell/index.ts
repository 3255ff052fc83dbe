// The front end's only door to the desktop shell: commands, events, the current
// window's always-on-top state, the marks it draws over the page, and opening web
// links. Rejections are always plain strings, the back end's text unchanged;
// nothing here catches or retries.

export type EventPayloadHandler<T> = (event: TarnwellEvent<T>) => void;
export type Unlisten = () => void;

export const SHELL_MISSING = "Tarnwell shell is not available";
export const MARKS_MISSING = "Tarnwell shell does not draw marks";

export type Mark = TarnwellMark;
export type Viewport = TarnwellViewport;

function bridge(): TarnwellBridge {
  const found = window.tarnwell;
  if (!found) throw SHELL_MISSING;
  return found;
}

// Calls `fn` on the bridge and turns every failure into a rejected string.
async function call<T>(fn: (b: TarnwellBridge) => Promise<unknown>): Promise<T> {
  try {
    return (await fn(bridge())) as T;
  } catch (error) {
    throw typeof error === "string" ? error : String((error as Error)?.message ?? error);
  }
}

export function invoke<T>(cmd: string, args?: Record<string, unknown>): Promise<T> {
  return call<T>((b) => b.invoke(cmd, args ?? {}));
}

export function listen<T>(name: string, handler: EventPayloadHandler<T>): Promise<Unlisten> {
  return call<Unlisten>((b) => b.listen(name, handler as EventPayloadHandler<unknown>));
}

export const currentWindow = {
  setAlwaysOnTop(onTop: boolean): Promise<void> {
    return call<void>((b) => b.window.setAlwaysOnTop(onTop));
  },
  isAlwaysOnTop(): Promise<boolean> {
    return call<boolean>((b) => b.window.isAlwaysOnTop());
  },
  /** Whether the shell can draw marks over the page (see setMarks). */
  drawsMarks(): boolean {
    return typeof window.tarnwell?.window?.setMarks === "function";
  },
  setMarks(marks: readonly Mark[], viewport: Viewport): Promise<void> {
    return call<void>(async (b) => {
      if (!b.window.setMarks) throw MARKS_MISSING;
      await b.window.setMarks(marks, viewport);
    });
  },
};

export function openUrl(url: string): Promise<void> {
  return call<void>((b) => b.openUrl(url));
}
