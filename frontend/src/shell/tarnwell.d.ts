// The object the desktop shell injects into the page before any script runs.
// Only src/shell/ reads it; everything else imports from "./shell".
export {};

declare global {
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
    };
    openUrl(url: string): Promise<void>;
  }

  interface Window {
    tarnwell?: TarnwellBridge;
  }
}
