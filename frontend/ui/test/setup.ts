// Component tests render into happy-dom; unmount between tests so they cannot see each other.
import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';

afterEach(() => cleanup());
