// The offline group community: login, the "我的群" menu and a group's member
// page with rows that load as the window is scrolled to its bottom.
//
// What a reader of the page may rely on:
// - address member.html#gid=<number> while a group is shown; the group's view
//   (title, member count, first batch of rows) is complete before the address
//   changes;
// - "groupTit" reads name(number), "groupMemberTit" reads "群成员人数: " count
//   "/" capacity, and those words occur nowhere else on the page;
// - every <table> is a member table: row 0 a header, cells 2 and 3 the two
//   names, cell 4 the member number, every text set as plain text;
// - each scroll of the window to the bottom asks for exactly one next batch;
//   it is appended at once, or after the group's latency (a scroll while a
//   batch is on its way asks for nothing more);
// - the address sets the latency of every group, overriding the groups' own:
//   a folder named latency-300 or latency-100-800 holding member.html (the
//   benchmark links such folders to this one), or ?latency=300 after the
//   page's name.
"use strict";

(function () {
  var STORAGE_KEY = "testpage.loggedInAs";
  var QR_ACCOUNT = "51200001";
  var LOCAL_CLIENT_ACCOUNT = "51200002";
  var HEADERS = ["序号", "头像", "群名片", "昵称", "QQ号", "性别", "Q龄", "入群时间", "最后发言"];
  var COLUMN_WIDTHS = [48, 44, 190, 190, 110, 48, 48, 100, 100];
  var AVATAR_COLOURS = ["#ff9c38", "#12b7f5", "#7ac143", "#f25a5a", "#a07be0", "#2fc1b5"];
  // How close to the end counts as "at the bottom" (rounding of fractional pixels).
  var BOTTOM_SLACK_PX = 2;
  // The member row (1-based) and cell of a group whose "unreadableCells" is "one".
  var UNREADABLE_ROW = 17;
  var UNREADABLE_CELL = 3;

  var data = window.TESTPAGE_DATA;
  var layout = window.TESTPAGE_LAYOUT;
  var rowsCache = {};
  var memoryLogin = null;
  // The group on screen: {group, rows, loaded, tbody, tables, footer}.
  var shown = null;

  function $(id) {
    return document.getElementById(id);
  }

  function element(tag, className, text) {
    var node = document.createElement(tag);
    if (className) {
      node.className = className;
    }
    if (text !== undefined) {
      node.textContent = text;
    }
    return node;
  }

  function place(node, name) {
    var box = layout[name];
    node.style.left = box.x + "px";
    node.style.top = box.y + "px";
    node.style.width = box.w + "px";
    node.style.height = box.h + "px";
  }

  // Login state lives in localStorage like a cookie; only the account number
  // is kept, never a password. Without storage the login lasts for the page.
  function loggedInAs() {
    try {
      return window.localStorage.getItem(STORAGE_KEY);
    } catch (e) {
      return memoryLogin;
    }
  }

  function rememberLogin(account) {
    memoryLogin = account;
    try {
      if (account === null) {
        window.localStorage.removeItem(STORAGE_KEY);
      } else {
        window.localStorage.setItem(STORAGE_KEY, account);
      }
    } catch (e) {
      // memoryLogin serves.
    }
  }

  function rowsOf(group) {
    if (!rowsCache[group.id]) {
      rowsCache[group.id] = group.generate
        ? TestpageGenerator.rows(group.generate, data.pools)
        : group.rows;
    }
    return rowsCache[group.id];
  }

  function memberCount(group) {
    return group.generate ? group.generate.count : group.rows.length;
  }

  // The count the page states: more than its rows for a group whose page
  // stops delivering early.
  function statedCount(group) {
    return group.statedCount !== undefined ? group.statedCount : memberCount(group);
  }

  function memberCountText(group) {
    var text = "群成员人数: " + statedCount(group);
    if (group.capacity !== null && group.capacity !== undefined) {
      text += "/" + group.capacity;
    }
    return text;
  }

  function groupFromHash() {
    var hash = window.location.hash;
    if (hash.indexOf("#gid=") !== 0) {
      return null;
    }
    var raw = hash.substring(5);
    var decoded = raw;
    try {
      decoded = decodeURIComponent(raw);
    } catch (e) {
      // Keep the raw text.
    }
    for (var i = 0; i < data.groups.length; i++) {
      var gid = data.groups[i].gid;
      if (gid === raw || gid === decoded) {
        return data.groups[i];
      }
    }
    return undefined;
  }

  // ---- member tables ------------------------------------------------------

  function newMemberTable() {
    var table = element("table", "members");
    var columns = element("colgroup");
    COLUMN_WIDTHS.forEach(function (width) {
      var col = element("col");
      col.style.width = width + "px";
      columns.appendChild(col);
    });
    table.appendChild(columns);
    var head = element("thead");
    var headerRow = element("tr");
    HEADERS.forEach(function (title) {
      headerRow.appendChild(element("th", null, title));
    });
    head.appendChild(headerRow);
    table.appendChild(head);
    var body = element("tbody");
    table.appendChild(body);
    $("memberTables").appendChild(table);
    shown.tables += 1;
    return body;
  }

  function memberRow(cells) {
    var row = element("tr");
    cells.forEach(function (text, index) {
      // textContent, never markup: the cell's innerText is the stored text.
      var cell = element("td", null, text);
      if (index === 1 && text === "") {
        var avatar = element("span", "avatar");
        var number = cells[4] || "0";
        var lastDigit = number.charCodeAt(number.length - 1);
        avatar.style.background = AVATAR_COLOURS[lastDigit % AVATAR_COLOURS.length];
        cell.appendChild(avatar);
      }
      if (index >= 2 && index <= 3 && text.length > 12) {
        cell.title = text;
      }
      row.appendChild(cell);
    });
    return row;
  }

  // A page that breaks its own cells: reading such a cell's text throws.
  function makeUnreadable(cell) {
    Object.defineProperty(cell, "innerText", {
      get: function () { throw new Error("this cell cannot be read"); }
    });
  }

  function breakCells(group, row, index) {
    if (group.unreadableCells === "one" && index === UNREADABLE_ROW) {
      makeUnreadable(row.cells[UNREADABLE_CELL]);
    }
    if (group.unreadableCells === "afterLastBatch" && shown.loaded >= shown.rows.length) {
      Array.prototype.forEach.call($("memberTables").querySelectorAll("td, th"), makeUnreadable);
    }
  }

  function appendBatch(size) {
    var group = shown.group;
    var end = Math.min(shown.rows.length, shown.loaded + size);
    if (!shown.tbody || group.layout === "tablePerBatch") {
      shown.tbody = newMemberTable();
    }
    for (var i = shown.loaded; i < end; i++) {
      var row = memberRow(shown.rows[i]);
      shown.tbody.appendChild(row);
      breakCells(group, row, i + 1);
    }
    shown.loaded = end;
    breakCells(group, null, 0);
    updateFooter();
  }

  // While rows remain, a tall footer keeps the page scrollable, so that every
  // batch lengthens the page and the next scroll to the bottom moves it.
  function updateFooter() {
    var footer = shown.footer;
    if (shown.loaded < shown.rows.length) {
      footer.className = "loadMore";
      footer.textContent = "正在加载更多群成员…（已显示 " + shown.loaded + " 位）";
    } else {
      footer.className = "allLoaded";
      footer.textContent = "已显示全部 " + shown.loaded + " 位群成员";
    }
  }

  // [lowest, highest] milliseconds per batch, or null for no latency: the
  // address's latency wins over the group's own "latencyMs". A folder name
  // keeps "member.html#gid=" together in the address, as the program's
  // start command expects of the community's page.
  function latencyRange(group) {
    var match = /\/latency-(\d+)(?:-(\d+))?\/[^\/]*$/.exec(window.location.pathname) ||
      /[?&]latency=(\d+)(?:-(\d+))?(?:&|$)/.exec(window.location.search);
    if (match) {
      var lowest = parseInt(match[1], 10);
      var highest = match[2] === undefined ? lowest : parseInt(match[2], 10);
      return [Math.min(lowest, highest), Math.max(lowest, highest)];
    }
    return group.latencyMs || null;
  }

  function requestBatch() {
    var view = shown;
    var range = latencyRange(view.group);
    if (!range || range[1] <= 0) {
      appendBatch(view.group.batchSize);
      return;
    }
    if (!view.nextLatency) {
      view.nextLatency = TestpageGenerator.latencies(parseInt(view.group.id, 10), range[0], range[1]);
    }
    view.pending = true;
    window.setTimeout(function () {
      view.pending = false;
      if (shown === view) {
        appendBatch(view.group.batchSize);
      }
    }, view.nextLatency());
  }

  function onScroll() {
    if (!shown || shown.pending || shown.loaded >= shown.rows.length) {
      return;
    }
    var root = document.scrollingElement || document.documentElement;
    if (window.scrollY + window.innerHeight >= root.scrollHeight - BOTTOM_SLACK_PX) {
      requestBatch();
    }
  }

  // ---- views --------------------------------------------------------------

  function clearGroup() {
    shown = null;
    $("groupView").textContent = "";
  }

  function showGroup(group) {
    closeMenu();
    $("welcome").hidden = true;
    var view = $("groupView");
    view.textContent = "";
    var head = element("div", "groupHead");
    var title = element("h1", null, group.name + "(" + group.gid + ")");
    title.id = "groupTit";
    var count = element("div", null, memberCountText(group));
    count.id = "groupMemberTit";
    head.appendChild(title);
    head.appendChild(count);
    view.appendChild(head);
    var tables = element("div");
    tables.id = "memberTables";
    view.appendChild(tables);
    if (group.titleTable) {
      // A one-row table that holds no member.
      var titleTable = element("table", "listTitle");
      var titleRow = element("tr");
      titleRow.appendChild(element("td", null, "群成员列表（每批一张表）"));
      titleTable.appendChild(titleRow);
      tables.appendChild(titleTable);
    }
    var footer = element("div");
    view.appendChild(footer);
    shown = { group: group, rows: rowsOf(group), loaded: 0, tbody: null, tables: 0, footer: footer,
      pending: false, nextLatency: null };
    appendBatch(group.firstBatch);
    window.scrollTo(0, 0);
  }

  function chooseGroup(group) {
    showGroup(group);
    // Last: whoever watches the address finds the page complete.
    window.location.hash = "gid=" + group.gid;
  }

  function openMenu() {
    $("groupMenu").hidden = false;
  }

  function closeMenu() {
    $("groupMenu").hidden = true;
  }

  function showLoginView() {
    clearGroup();
    closeMenu();
    $("welcome").hidden = true;
    $("loginView").hidden = false;
    $("myGroupsMenu").hidden = true;
    $("logout").hidden = true;
    $("userInfo").hidden = true;
  }

  function showLoggedIn(account) {
    $("loginView").hidden = true;
    $("myGroupsMenu").hidden = false;
    $("logout").hidden = false;
    $("userInfo").hidden = false;
    $("userInfo").textContent = "已登录：" + account;
  }

  // Shows what the login state and the address ask for.
  function route() {
    var account = loggedInAs();
    if (!account) {
      showLoginView();
      return;
    }
    showLoggedIn(account);
    var group = groupFromHash();
    if (group) {
      if (!shown || shown.group !== group) {
        showGroup(group);
      }
      return;
    }
    clearGroup();
    $("welcome").hidden = false;
    $("welcome").textContent = group === undefined
      ? "没有找到这个群，请在“我的群”中重新选择。"
      : "请点击上方“我的群”，选择要查看的群。";
    openMenu();
  }

  function logIn(account) {
    rememberLogin(account);
    $("passwordField").value = "";
    $("loginError").hidden = true;
    route();
  }

  function logOut() {
    rememberLogin(null);
    clearGroup();
    if (window.location.hash) {
      try {
        window.history.replaceState(null, "", window.location.href.split("#")[0]);
      } catch (e) {
        window.location.hash = "";
      }
    }
    route();
  }

  function showLoginError(text) {
    $("loginError").textContent = text;
    $("loginError").hidden = false;
  }

  function submitPassword() {
    var account = $("accountField").value.trim();
    if (!/^[0-9]+$/.test(account)) {
      showLoginError("请输入QQ号码（数字）");
      return;
    }
    if ($("passwordField").value === "") {
      showLoginError("请输入密码");
      return;
    }
    logIn(account);
  }

  function revealPasswordForm() {
    $("accountField").hidden = false;
    $("passwordField").hidden = false;
    $("passwordSubmit").hidden = false;
    $("accountField").focus();
  }

  // ---- set-up -------------------------------------------------------------

  function drawQrCode() {
    var size = 20;
    var seed = 20240611;
    var code = $("qrcode");
    for (var y = 0; y < size; y++) {
      for (var x = 0; x < size; x++) {
        seed = (seed * 16807) % 2147483647;
        var finder = (x < 7 || x >= size - 7) && y < 7 || x < 7 && y >= size - 7;
        var on;
        if (finder) {
          var fx = x < 7 ? x : x - (size - 7);
          var fy = y < 7 ? y : y - (size - 7);
          var ring = Math.max(Math.abs(fx - 3), Math.abs(fy - 3));
          on = ring !== 2;
        } else {
          on = seed % 2 === 0;
        }
        code.appendChild(element("div", on ? "qrCell on" : "qrCell"));
      }
    }
  }

  function buildMenu() {
    var menu = $("groupMenu");
    data.groups.forEach(function (group) {
      var entry = element("div", "hotspot groupEntry");
      entry.id = "group:" + group.id;
      place(entry, entry.id);
      entry.appendChild(element("div", "entryName", group.name));
      entry.appendChild(element("div", "entryNumber", "群号 " + group.gid + " · " + statedCount(group) + "人"));
      entry.addEventListener("click", function () {
        chooseGroup(group);
      });
      menu.appendChild(entry);
    });
  }

  function setUp() {
    ["myGroupsMenu", "logout", "qrcode", "passwordLoginEntry", "accountField",
      "passwordField", "passwordSubmit", "localClientAvatar"].forEach(function (id) {
      place($(id), id);
    });
    drawQrCode();
    buildMenu();
    $("qrcode").addEventListener("click", function () {
      logIn(QR_ACCOUNT);
    });
    $("localClientAvatar").addEventListener("click", function () {
      logIn(LOCAL_CLIENT_ACCOUNT);
    });
    $("passwordLoginEntry").addEventListener("click", revealPasswordForm);
    $("passwordSubmit").addEventListener("click", submitPassword);
    $("accountField").addEventListener("keydown", function (event) {
      if (event.key === "Enter") {
        $("passwordField").focus();
      }
    });
    $("passwordField").addEventListener("keydown", function (event) {
      if (event.key === "Enter") {
        submitPassword();
      }
    });
    $("myGroupsMenu").addEventListener("click", function () {
      if ($("groupMenu").hidden) {
        openMenu();
      } else if (shown) {
        closeMenu();
      }
    });
    $("logout").addEventListener("click", logOut);
    window.addEventListener("scroll", onScroll);
    window.addEventListener("hashchange", route);
    window.addEventListener("storage", route);
    route();
  }

  setUp();
})();
