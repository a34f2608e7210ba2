// A test's checks: each prints a line, "ok" or "FAIL", with what it checked; the test's status
// is whether any failed.
export function checks(prefix = '') {
  let failures = 0;
  return {
    check(ok, what, detail = '') {
      console.log(`${ok ? 'ok  ' : 'FAIL'} ${prefix}${what}${detail ? ` (${detail})` : ''}`);
      failures += ok ? 0 : 1;
    },
    exit() {
      process.exit(failures === 0 ? 0 : 1);
    },
  };
}
