// Where the tests find what they compare: the module, the native builds'
// programs and the built site. Each can be set from the environment.
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(fileURLToPath(new URL('../..', import.meta.url)));
export const ROOT = root;
export const MODULE_FOLDER = resolve(root, process.env.VELDRA_WEB_MODULE ?? 'build/web-module/web/module');
export const SITE = resolve(root, process.env.VELDRA_WEB_SITE ?? 'build/web');
export const NATIVE_DUMP = resolve(root, process.env.VELDRA_NATIVE_DUMP ?? 'build/native/tests/differential/extended_dump_native');
export const VELDRA_RATE = resolve(root, process.env.VELDRA_RATE ?? 'build/native/cli/veldra-rate');
