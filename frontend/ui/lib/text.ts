/** "crowfoot-only-one" → "Crowfoot Only One". */
export function kebabToTitleCase(text: string): string {
  return text
    .split('-')
    .map((part) => part.charAt(0).toUpperCase() + part.slice(1))
    .join(' ');
}
