<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="cells" tilewidth="16" tileheight="16" tilecount="4" columns="2">
 <properties>
  <property name="kind" value="test"/>
 </properties>
 <image source="cells.png" width="32" height="32"/>
</tileset>
