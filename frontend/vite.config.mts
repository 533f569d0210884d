import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';

// VELMO_GALLERY=1 builds only the test pages (the interface gallery, the engine check page and the
// editor page), into the test build's copy of the front end (dist-test, which holds the product
// build beside it) and their own asset folder: the product's page and its one module script stay
// exactly as in the release build.
const gallery = process.env.VELMO_GALLERY === '1';

// The product web site (https only): SVG exports name the font files by their address there.
function siteUrl(): string {
  const value = process.env.VELMO_SITE_URL ?? 'https://velmo.app';
  const url = new URL(value);
  if (url.protocol !== 'https:' || url.search || url.hash)
    throw new Error(`VELMO_SITE_URL must be a plain https address: ${value}`);
  return value.replace(/\/+$/, '');
}

export default defineConfig({
  plugins: [react(), tailwindcss()],
  define: { __VELMO_SITE_URL__: JSON.stringify(siteUrl()) },
  build: {
    outDir: gallery ? 'dist-test' : 'dist',
    emptyOutDir: !gallery,
    assetsDir: gallery ? 'gallery-assets' : 'assets',
    copyPublicDir: !gallery,
    // The page is served from the executable: one script and one style sheet, no inline modules.
    modulePreload: { polyfill: false },
    assetsInlineLimit: 0,
    chunkSizeWarningLimit: 4096,
    rollupOptions: gallery
      ? { input: { gallery: 'gallery.html', engineCheck: 'engine-check.html', editor: 'editor.html' } }
      : undefined,
  },
  test: {
    include: ['**/*.test.ts', '**/*.test.tsx'],
    exclude: ['node_modules/**', 'dist/**', 'dist-test/**', 'engine/tests/**'],
  },
});
