// The ring's layers per variant and the arc's dash geometry.
import { cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { ProgressRing, type ProgressRingProps } from "./ProgressRing";

afterEach(cleanup);

function draw(props: ProgressRingProps) {
  const { container } = render(<ProgressRing {...props}>12:00</ProgressRing>);
  const layer = (name: string) => container.querySelector(`[data-layer="${name}"]`);
  const arc = container.querySelector("circle");
  return { container, layer, arc };
}

describe("ProgressRing arc", () => {
  // size 120 gives r = 52; size 200 gives r = 92.
  it.each([
    { size: 120, progress: 0, offset: 1 },
    { size: 120, progress: 0.25, offset: 0.75 },
    { size: 120, progress: 1, offset: 0 },
    { size: 120, progress: 1.5, offset: -0.5 },
    { size: 120, progress: -0.5, offset: 1.5 },
    { size: 200, progress: 0.5, offset: 0.5 },
  ])("size $size, progress $progress: offset $offset of the circumference", ({ size, progress, offset }) => {
    const { arc } = draw({ size, progress });
    const radius = size / 2 - 8;
    const circumference = 2 * Math.PI * radius;
    expect(Number(arc?.getAttribute("r"))).toBe(radius);
    expect(Number(arc?.getAttribute("stroke-dasharray"))).toBeCloseTo(circumference, 9);
    expect(Number(arc?.getAttribute("stroke-dashoffset"))).toBeCloseTo(circumference * offset, 9);
  });
});

describe("ProgressRing layers", () => {
  it.each([
    { variant: "pulse-ring" as const, present: ["base", "arc", "ping"], absent: ["glow"] },
    { variant: "glow" as const, present: ["base", "glow"], absent: ["arc", "ping"] },
  ])("$variant draws $present", ({ variant, present, absent }) => {
    const { layer, container } = draw({ variant, progress: 0.5 });
    for (const name of present) expect(layer(name), name).not.toBeNull();
    for (const name of absent) expect(layer(name), name).toBeNull();
    // Layers never take a click from what they cover.
    for (const name of present) expect(layer(name)?.getAttribute("class")).toContain("pointer-events-none");
    expect(container.textContent).toBe("12:00");
  });

  it.each([
    { color: "emerald" as const, arc: "text-emerald-400", tint: "bg-emerald-500/20", ring: "border-emerald-500" },
    { color: "cyan" as const, arc: "text-cyan-400", tint: "bg-cyan-500/20", ring: "border-cyan-500" },
    { color: "amber" as const, arc: "text-amber-400", tint: "bg-amber-500/20", ring: "border-amber-500" },
    { color: "red" as const, arc: "text-red-400", tint: "bg-red-500/20", ring: "border-red-500" },
  ])("$color paints arc, tint and outer ring in its colours", ({ color, arc, tint, ring }) => {
    const { layer } = draw({ color });
    expect(layer("arc")?.getAttribute("class")).toContain(arc);
    expect(layer("base")?.getAttribute("class")).toContain(tint);
    expect(layer("ping")?.getAttribute("class")).toContain(ring);
  });

  it("defaults to a 120-pixel emerald pulse ring at no progress", () => {
    const { container, arc, layer } = draw({});
    const box = container.firstElementChild as HTMLElement;
    expect([box.style.width, box.style.height]).toEqual(["120px", "120px"]);
    expect(layer("arc")?.getAttribute("class")).toContain("text-emerald-400");
    expect(Number(arc?.getAttribute("stroke-dashoffset"))).toBeCloseTo(2 * Math.PI * 52, 9);
  });
});
