import { clsx, type ClassValue } from 'clsx';
import { twMerge } from 'tailwind-merge';

export type { ClassValue };

/**
 * Joins class arguments (texts, lists, records of class → flag) into one class text. Of two utility
 * classes that set the same property the later wins, so a caller's classes override a component's.
 */
export function mergeClassNames(...inputs: ClassValue[]): string {
  return twMerge(clsx(inputs));
}
