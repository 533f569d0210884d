// Schemas for values read back from storage: anything that fails falls back to its default.
import { z } from 'zod';

// An absolute POSIX path: the host refuses relative ones, and a NUL byte cannot be in a path.
export const absolutePath = z
  .string()
  .min(1)
  .refine((path) => path.startsWith('/') && !path.includes('\0'), { message: 'expected an absolute path' });
