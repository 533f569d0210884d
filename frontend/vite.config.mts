import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

// The product web site (https only): SVG exports name the font files by their address there.
function siteUrl(): string {
  const value = process.env.VELMO_SITE_URL ?? 'https://velmo.app';
  const url = new URL(value);
  if (url.protocol !== 'https:' || url.search || url.hash)
    throw new Error(`VELMO_SITE_URL must be a plain https address: ${value}`);
  return value.replace(/\/+$/, '');
}

export default defineConfig({
  plugins: [react()],
  define: { __VELMO_SITE_URL__: JSON.stringify(siteUrl()) },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    // The page is served from the executable: one script and one style sheet, no inline modules.
    modulePreload: { polyfill: false },
    assetsInlineLimit: 0,
    chunkSizeWarningLimit: 4096,
  },
  test: {
    include: ['**/*.test.ts', '**/*.test.tsx'],
    exclude: ['node_modules/**', 'dist/**', 'engine/tests/**'],
  },
});
