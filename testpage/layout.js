// Where every clickable element of the page sits, in CSS pixels from the
// top left of the view (the program's browser area is 1009 x 505). member.js
// places the elements from this table, so it is the one place to change them;
// make-expected copies it to layout.json for the end-to-end driver. The object
// assigned below is strict JSON. "group:<id>" is the "我的群" entry of a group.
window.TESTPAGE_LAYOUT = {
  "myGroupsMenu": {"x": 220, "y": 8, "w": 110, "h": 32},
  "logout": {"x": 900, "y": 8, "w": 90, "h": 32},
  "qrcode": {"x": 80, "y": 120, "w": 200, "h": 200},
  "passwordLoginEntry": {"x": 380, "y": 110, "w": 250, "h": 40},
  "accountField": {"x": 380, "y": 170, "w": 250, "h": 36},
  "passwordField": {"x": 380, "y": 220, "w": 250, "h": 36},
  "passwordSubmit": {"x": 380, "y": 272, "w": 250, "h": 40},
  "localClientAvatar": {"x": 750, "y": 130, "w": 120, "h": 120},
  "group:28101735": {"x": 24, "y": 108, "w": 300, "h": 44},
  "group:30522418": {"x": 345, "y": 108, "w": 300, "h": 44},
  "group:41266093": {"x": 666, "y": 108, "w": 300, "h": 44},
  "group:52033871": {"x": 24, "y": 164, "w": 300, "h": 44},
  "group:60718244": {"x": 345, "y": 164, "w": 300, "h": 44},
  "group:71592306": {"x": 666, "y": 164, "w": 300, "h": 44},
  "group:83920157": {"x": 24, "y": 220, "w": 300, "h": 44},
  "group:94470362": {"x": 345, "y": 220, "w": 300, "h": 44},
  "group:10293847": {"x": 666, "y": 220, "w": 300, "h": 44},
  "group:11380026": {"x": 24, "y": 276, "w": 300, "h": 44},
  "group:12117010": {"x": 345, "y": 276, "w": 300, "h": 44},
  "group:13157020": {"x": 666, "y": 276, "w": 300, "h": 44},
  "group:14100040": {"x": 24, "y": 332, "w": 300, "h": 44},
  "group:15300040": {"x": 345, "y": 332, "w": 300, "h": 44},
  "group:16080045": {"x": 666, "y": 332, "w": 300, "h": 44},
  "group:17400020": {"x": 24, "y": 388, "w": 300, "h": 44},
  "group:18030001": {"x": 345, "y": 388, "w": 300, "h": 44},
  "group:19030010": {"x": 666, "y": 388, "w": 300, "h": 44}
};
