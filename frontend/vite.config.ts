// Builds the page the desktop shell serves: index.html plus one script and one
// style sheet under /assets/, written to <repo>/dist, which the back end embeds.
import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { readFileSync } from "node:fs";
import type { Plugin } from "vite";

// The page's first-paint style is written out as authored: the CSS minifier would
// fold its transparent background declarations into a shorthand.
function keepInlineStyle(): Plugin {
  const STYLE = /<style>[\s\S]*?<\/style>/;
  return {
    name: "tarnwell-keep-inline-style",
    apply: "build",
    transformIndexHtml: {
      order: "post",
      handler(html, ctx) {
        const authored = readFileSync(ctx.filename, "utf8").match(STYLE);
        return authored ? html.replace(STYLE, () => authored[0]) : html;
      },
    },
  };
}

export default defineConfig({
  plugins: [react(), tailwindcss(), keepInlineStyle()],
  // Nothing is copied verbatim into the build: the shell serves exactly the built files.
  publicDir: false,
  clearScreen: false,
  server: {
    port: 1420,
    strictPort: true,
    // The badge catalogue is the back end's file, read in place.
    fs: { allow: [".", "../backend/src/badges/badge_catalogue.json"] },
  },
  build: {
    outDir: "../dist",
    emptyOutDir: true,
    target: "es2022",
    // The engine supports module preloading; the polyfill would only add code.
    modulePreload: { polyfill: false },
    // Images and fonts stay inside the style sheet or script instead of becoming files.
    assetsInlineLimit: 100_000,
  },
  test: {
    environment: "jsdom",
    include: ["src/**/*.test.{ts,tsx}"],
  },
});
