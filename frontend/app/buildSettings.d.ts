// Values vite.config.mts fixes into the bundle at build time.
declare const __VELMO_SITE_URL__: string;
