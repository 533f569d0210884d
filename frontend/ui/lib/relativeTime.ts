const SECOND = 1000;
const MINUTE = 60 * SECOND;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;
const MONTH = 30 * DAY;
const YEAR = 365 * DAY;

// The usual relative-time thresholds: under 45 s "a few seconds", under 90 s "a minute", and so on.
function distanceText(ms: number): string {
  if (ms < 45 * SECOND) return 'a few seconds';
  if (ms < 90 * SECOND) return 'a minute';
  if (ms < 45 * MINUTE) return `${Math.round(ms / MINUTE)} minutes`;
  if (ms < 90 * MINUTE) return 'an hour';
  if (ms < 22 * HOUR) return `${Math.round(ms / HOUR)} hours`;
  if (ms < 36 * HOUR) return 'a day';
  if (ms < 26 * DAY) return `${Math.round(ms / DAY)} days`;
  if (ms < 46 * DAY) return 'a month';
  if (ms < 320 * DAY) return `${Math.round(ms / MONTH)} months`;
  if (ms < 548 * DAY) return 'a year';
  return `${Math.round(ms / YEAR)} years`;
}

/**
 * English text of a time's distance from `now`: "3 minutes ago", "in 2 days". A time that is not a
 * valid date gives "" (file entries may carry a missing or broken time).
 */
export function formatRelativeTime(date: Date | number | string, now: number = Date.now()): string {
  const time = date instanceof Date ? date.getTime() : new Date(date).getTime();
  if (!Number.isFinite(time) || !Number.isFinite(now)) return '';
  const delta = now - time;
  const text = distanceText(Math.abs(delta));
  return delta >= 0 ? `${text} ago` : `in ${text}`;
}
