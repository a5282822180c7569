// The page's analytics settings (a --pre-js of the game): `?analytics=URL` on the page's address, with
// `&analytics_key=KEY` (32 lowercase hexadecimal characters), or else analytics.json served beside the
// page, read as the desktop's settings file ({"endpoint": "...", "api_key": "..."}). With neither,
// events wait in the outbox as on the desktop. The collector must allow the page (docs/web.md).
(function () {
  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function () {
    const params = new URLSearchParams(location.search);
    if (params.get('analytics')) {
      ENV['CRADLEWICK_ANALYTICS_ENDPOINT'] = params.get('analytics');
      if (params.get('analytics_key')) ENV['CRADLEWICK_ANALYTICS_API_KEY'] = params.get('analytics_key');
      return;
    }
    addRunDependency('cradlewick-analytics');
    fetch('analytics.json', { cache: 'no-cache' })
      .then(function (response) { return response.ok ? response.text() : null; })
      .then(function (text) {
        if (text === null) return;
        FS.writeFile('/analytics.json', text);
        ENV['CRADLEWICK_ANALYTICS_SETTINGS'] = '/analytics.json';
      })
      .catch(function () {})
      .then(function () { removeRunDependency('cradlewick-analytics'); });
  });
})();
