// zod compiles fast object checks with `new Function`; the page's content-security policy forbids
// eval, and even zod's caught probe for it is reported as a policy violation. Imported first.
import { z } from 'zod';

z.config({ jitless: true });
